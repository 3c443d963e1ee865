// A named block of a flowchart: its commands in order, the event handler that starts it, and
// its run state (the command it stands at, how often it ran). The flowchart runs it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "flowchart/command.h"
#include "flowchart/event_handler.h"

namespace flowchart {

class Flowchart;

/// A mistake in a block's if/else structure: the command's index and the message.
struct StructureError {
    int commandIndex;
    std::string message;
};

class Block final : public engine::Object {
public:
    explicit Block(std::string name);
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block() override;

    const std::string& Name() const { return name_; }
    std::string description;
    /// Shares the flowchart's id space with the commands and stays put when the block is renamed
    /// or moved; -1 until the content or the loader gives it one.
    int ItemId() const { return itemId_; }
    void SetItemId(int id) { itemId_ = id; }

    /// The flowchart that owns the block; nullptr while it is being built.
    Flowchart* GetFlowchart() const { return flowchart_; }

    // ---- commands ----
    /// Appends a command; its index and nesting depth are set here, and, in a block of a
    /// flowchart, an item id when it has none.
    Command& AddCommand(std::unique_ptr<Command> command);
    template <class T, class... A>
    T& Add(A&&... args) {
        return static_cast<T&>(AddCommand(std::make_unique<T>(std::forward<A>(args)...)));
    }
    const std::vector<std::unique_ptr<Command>>& Commands() const { return commands_; }
    int CommandCount() const { return static_cast<int>(commands_.size()); }
    Command* CommandAt(int index) const {
        if (index < 0 || index >= CommandCount()) return nullptr;
        return commands_[static_cast<std::size_t>(index)].get();
    }
    /// The index of the command with this item id, or -1.
    int IndexOfItemId(int itemId) const;
    /// Mistakes in the if/else nesting: a close with nothing open, an open never closed.
    std::vector<StructureError> CheckStructure() const;

    // ---- event handler ----
    EventHandler* Handler() const { return handler_.get(); }
    void SetEventHandler(std::unique_ptr<EventHandler> handler);

    // ---- run state ----
    bool IsExecuting() const { return run_.executing; }
    /// Asked to stop: the active command is left and no further command is entered.
    bool IsStopping() const { return run_.stopping; }
    /// How often the block has been started (a save restores it).
    int ExecutionCount() const { return executionCount_; }
    void SetExecutionCount(int count) { executionCount_ = count; }
    /// The command being executed, or nullptr.
    Command* ActiveCommand() const { return CommandAt(run_.activeIndex); }
    int ActiveCommandIndex() const { return run_.activeIndex; }
    /// The command executed before the active one in this run, or -1.
    int PreviousActiveCommandIndex() const { return run_.previousIndex; }

private:
    friend class Flowchart;
    friend class Command;

    // What the flowchart's run loop needs to know about a running block.
    struct RunState {
        bool executing = false;
        bool starting = false;   // started; its first command not yet entered
        bool continued = false;  // the active command asked to move on
        bool stopping = false;   // asked to stop
        bool queued = false;     // on the run loop's stack
        int activeIndex = -1;
        int nextIndex = -1;
        int previousIndex = -1;
        std::function<void()> onComplete;
    };

    std::string name_;
    int itemId_ = -1;
    Flowchart* flowchart_ = nullptr;
    std::vector<std::unique_ptr<Command>> commands_;
    std::unique_ptr<EventHandler> handler_;
    int executionCount_ = 0;
    int openLevel_ = 0;  // nesting depth after the last command
    RunState run_;
};

}  // namespace flowchart
