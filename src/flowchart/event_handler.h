// Event handlers: what starts a block without a command calling it. A handler sits on one block
// and answers the notifications it cares about: the flowchart started, a save point was loaded,
// a message arrived.
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json_record.h"
#include "engine/object.h"

namespace engine {
class Engine;
}

namespace flowchart {

class Block;

class EventHandler : public engine::Object {
public:
    EventHandler() = default;
    EventHandler(const EventHandler&) = delete;
    EventHandler& operator=(const EventHandler&) = delete;
    ~EventHandler() override = default;

    virtual std::string_view TypeName() const { return "EventHandler"; }
    Block* ParentBlock() const { return parentBlock_; }
    virtual std::string GetSummary() const { return {}; }

    // Notifications, called by the flowchart. Each handler type overrides the one it answers.
    /// The flowchart's first frame.
    virtual void OnFlowchartStarted() {}
    /// A save point was loaded or reached with "fire event" on.
    virtual void OnSavePointLoaded(std::string_view /*savePointKey*/) {}
    /// A message was sent to the flowchart.
    virtual void OnMessageReceived(std::string_view /*message*/) {}

protected:
    /// Starts the handler's block; false when it is already running or has no flowchart.
    bool ExecuteBlock();

private:
    friend class Block;
    Block* parentBlock_ = nullptr;
};

/// Starts its block when the flowchart has its first frame.
class GameStarted : public EventHandler {
public:
    static constexpr auto Fields() { return std::tuple{}; }
    std::string_view TypeName() const override { return "GameStarted"; }
    void OnFlowchartStarted() override { ExecuteBlock(); }
};

/// Starts its block when a save point with one of its keys is loaded.
class SavePointLoaded : public EventHandler {
public:
    std::vector<std::string> savePointKeys;
    static constexpr auto Fields() {
        return std::tuple{engine::Field("savePointKeys", &SavePointLoaded::savePointKeys)};
    }
    std::string_view TypeName() const override { return "SavePointLoaded"; }
    std::string GetSummary() const override;
    void OnSavePointLoaded(std::string_view savePointKey) override;

    /// The matching rule: the key is one of `savePointKeys`, exactly. A derived handler may
    /// answer other keys.
    virtual bool Matches(std::string_view savePointKey) const;

    /// Tells every save-point handler of every flowchart in the engine that `savePointKey` was
    /// loaded.
    static void NotifyEventHandlers(engine::Engine& engine, std::string_view savePointKey);
};

/// Starts its block when its message is sent to its flowchart.
class MessageReceived : public EventHandler {
public:
    std::string message;
    static constexpr auto Fields() { return std::tuple{engine::Field("message", &MessageReceived::message)}; }
    std::string_view TypeName() const override { return "MessageReceived"; }
    std::string GetSummary() const override { return message; }
    void OnMessageReceived(std::string_view received) override {
        if (!message.empty() && received == message) ExecuteBlock();
    }
};

}  // namespace flowchart
