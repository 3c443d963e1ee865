// Multicast events: subscribe, unsubscribe and raise synchronously.
// A handler may remove itself or another handler while the event is being raised.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/static_state.h"

namespace engine {

namespace detail {
struct SlotBase {
    bool connected = true;
    const void* key = nullptr;
};
// While a raise is under way, handlers taken off are only marked: the list keeps them (and so
// the raise may call through plain pointers) until the outermost raise ends and drops them.
struct EventCore {
    std::vector<std::shared_ptr<SlotBase>> slots;
    int raising = 0;
    bool dropPending = false;
    void Erase(const SlotBase* slot) {
        if (raising > 0) {
            dropPending = true;
            return;
        }
        std::erase_if(slots, [slot](const auto& s) { return s.get() == slot; });
    }
    void DropDisconnected() {
        dropPending = false;
        std::erase_if(slots, [](const auto& s) { return !s->connected; });
    }
};
}  // namespace detail

/// Disconnects its handler when destroyed (or on `Disconnect`). Movable, not copyable.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventCore> core, std::weak_ptr<detail::SlotBase> slot)
        : core_(std::move(core)), slot_(std::move(slot)) {}
    Connection(Connection&&) noexcept = default;
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            core_ = std::move(other.core_);
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto slot = slot_.lock()) {
            slot->connected = false;
            if (auto core = core_.lock()) core->Erase(slot.get());
        }
        slot_.reset();
        core_.reset();
    }
    bool Connected() const {
        const auto slot = slot_.lock();
        return slot && slot->connected;
    }

private:
    std::weak_ptr<detail::EventCore> core_;
    std::weak_ptr<detail::SlotBase> slot_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy (a cloned component's event) starts with no subscribers of its own: handlers belong
    // to the object they were connected to, never to its copies.
    Event(const Event&) : core_(std::make_shared<detail::EventCore>()) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    /// Connects a handler for as long as the returned connection lives.
    [[nodiscard]] Connection Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        core_->slots.push_back(slot);
        return Connection(core_, slot);
    }

    /// Connects a handler under a key (usually the subscribing component), as `+=` does;
    /// `Remove(key)` takes it off again. Adding twice under one key adds twice.
    void Add(const void* key, Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->key = key;
        slot->handler = std::move(handler);
        core_->slots.push_back(std::move(slot));
    }

    /// Removes the last handler added under `key`, as `-=` does.
    void Remove(const void* key) {
        auto& slots = core_->slots;
        for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
            if ((*it)->connected && (*it)->key == key) {
                (*it)->connected = false;
                if (core_->raising > 0) core_->dropPending = true;
                else slots.erase(std::next(it).base());
                return;
            }
        }
    }

    /// Calls every handler connected when the raise began and still connected when its turn comes.
    void Raise(Args... args) const {
        if (core_->slots.empty()) return;
        // The core is kept alive through the raise (a handler may destroy the event's owner); the
        // handlers are not copied: none leaves the list before the raise is over, so each stays
        // alive through its own call, and those connected meanwhile sit past the count taken now.
        const std::shared_ptr<detail::EventCore> core = core_;
        const std::size_t count = core->slots.size();
        struct Raising {
            detail::EventCore& core;
            explicit Raising(detail::EventCore& c) : core(c) { ++core.raising; }
            ~Raising() {
                if (--core.raising == 0 && core.dropPending) core.DropDisconnected();
            }
        } raising(*core);
        for (std::size_t i = 0; i < count; ++i) {
            detail::SlotBase* slot = core->slots[i].get();
            if (slot->connected) static_cast<Slot&>(*slot).handler(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    bool HasSubscribers() const { return SubscriberCount() > 0; }
    std::size_t SubscriberCount() const {
        const auto& slots = core_->slots;
        if (!core_->dropPending) return slots.size();
        return static_cast<std::size_t>(std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s->connected; }));
    }
    void Clear() {
        for (auto& s : core_->slots) s->connected = false;
        if (core_->raising > 0) core_->dropPending = true;
        else core_->slots.clear();
    }

private:
    struct Slot : detail::SlotBase {
        Handler handler;
    };
    std::shared_ptr<detail::EventCore> core_ = std::make_shared<detail::EventCore>();
};

/// An event held in a static field. It registers itself with the static state, so tearing an
/// engine down empties it and two runs in one process never share subscribers.
template <class... Args>
class StaticEvent : public Event<Args...> {
public:
    StaticEvent() : reset_([this] { this->Clear(); }) {}
    StaticEvent(const StaticEvent&) = delete;
    StaticEvent& operator=(const StaticEvent&) = delete;

private:
    StaticReset reset_;
};

}  // namespace engine
