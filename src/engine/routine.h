// Resumable routines as C++20 coroutines, stepped by the engine once per frame.
// A routine waits with `co_await WaitForSeconds{s}`, `NextFrame{}`, `EndOfFrame{}`,
// `WaitUntil{pred}` or another routine; its owner component starts and stops it.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, Until, Child };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeAt = 0;          // for Seconds: the frame time at which to resume
        long long suspendedFrame = -1;
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;  // a routine this one waits for
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it in place until it finishes.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

/// Frame-time access for the awaitables; set by the engine while it steps.
struct RoutineClock {
    static double Now();
    static long long Frame();
};

struct WaitForSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.wait = WaitKind::Seconds;
        p.wakeAt = RoutineClock::Now() + seconds;
        p.suspendedFrame = RoutineClock::Frame();
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::NextFrame;
        h.promise().suspendedFrame = RoutineClock::Frame();
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::EndOfFrame;
        h.promise().suspendedFrame = RoutineClock::Frame();
    }
    void await_resume() const noexcept {}
};

/// Resumes on the first frame step at which `predicate` holds (checked from the next frame on).
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::Until;
        h.promise().until = predicate;
        h.promise().suspendedFrame = RoutineClock::Frame();
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
