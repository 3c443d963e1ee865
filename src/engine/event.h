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
struct EventCore {
    std::vector<std::shared_ptr<SlotBase>> slots;
    void Erase(const SlotBase* slot) {
        std::erase_if(slots, [slot](const auto& s) { return s.get() == slot; });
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
    bool Connected() const { return !slot_.expired(); }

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
            if ((*it)->key == key) {
                (*it)->connected = false;
                slots.erase(std::next(it).base());
                return;
            }
        }
    }

    /// Calls every handler connected when the raise began and still connected when its turn comes.
    void Raise(Args... args) const {
        const auto& slots = core_->slots;
        if (slots.empty()) return;
        // The handlers connected now, each kept alive through its call. Most events have a few
        // handlers: their snapshot stays on the stack, so a raise allocates nothing.
        constexpr std::size_t kOnStack = 4;
        if (slots.size() <= kOnStack) {
            std::shared_ptr<detail::SlotBase> snapshot[kOnStack];
            const std::size_t count = slots.size();
            std::copy(slots.begin(), slots.end(), snapshot);
            for (std::size_t i = 0; i < count; ++i) {
                if (snapshot[i]->connected) static_cast<Slot&>(*snapshot[i]).handler(args...);
            }
            return;
        }
        auto snapshot = slots;
        for (const auto& slot : snapshot) {
            if (slot->connected) static_cast<Slot&>(*slot).handler(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    bool HasSubscribers() const { return !core_->slots.empty(); }
    std::size_t SubscriberCount() const { return core_->slots.size(); }
    void Clear() {
        for (auto& s : core_->slots) s->connected = false;
        core_->slots.clear();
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
