// The base of every flowchart command: entered when its block reaches it, it lets the block move
// on with Continue() (at once or later from a callback) or stops it. Commands know their block,
// position and item id; everything they show to tools (summary, colour) has no run-time effect.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "flowchart/references.h"

namespace flowchart {

class Block;
class Flowchart;

/// Collects an author's mistakes in one command while its flowchart is built.
class CommandCheck {
public:
    virtual ~CommandCheck() = default;
    /// `field` is the field at fault ("" for the command as a whole).
    virtual void Error(std::string_view field, std::string_view message) = 0;
};

/// Which part of an if/else chain a command is; the run loop asks it of every clause it passes.
enum class ClauseKind : std::uint8_t { None, If, ElseIf, Else, End };

class Command : public engine::Object {
public:
    Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    ~Command() override;

    /// The type's name in messages and tools ("Call", "If").
    virtual std::string_view TypeName() const { return "Command"; }

    // ---- place ----
    Block* ParentBlock() const { return parentBlock_; }
    /// The flowchart of the command's block; nullptr while the block belongs to none.
    Flowchart* GetFlowchart() const;
    int CommandIndex() const { return commandIndex_; }
    /// Unique in the flowchart and stable across edits of the content; saves name commands by it.
    int ItemId() const { return itemId_; }
    void SetItemId(int id) { itemId_ = id; }
    /// Nesting depth inside if/else structures (0 at the top of the block).
    int IndentLevel() const { return indent_; }
    /// True from OnEnter until the block moves past this command or stops.
    bool IsExecuting() const { return executing_; }

    // ---- running ----
    /// Called when the block reaches the command. The default moves on at once.
    virtual void OnEnter() { Continue(); }
    /// Called when the block leaves the command: after Continue, a jump, or a stop of the block.
    virtual void OnExit() {}
    /// Lets the block run the next command. May be called from OnEnter or later from a callback;
    /// a call once the command has stopped executing is ignored.
    void Continue();
    /// Lets the block continue at `index` (past the end: the block finishes).
    void Continue(int index);
    /// Stops the block that holds this command (its OnExit runs; the block finishes).
    void StopParentBlock();
    /// A callback that continues this execution of the command: it does nothing once the
    /// command has moved on, was stopped or entered again, or was destroyed. For commands that
    /// wait for a delayed call, a tween or another component. Making one allocates nothing: it
    /// names the command by a slot that is renewed when the command is destroyed.
    std::function<void()> ContinueCallback();

    /// Follow the flowchart component's enable, disable and destroy hooks, for commands that
    /// listen to events while their flowchart is alive.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // ---- structure ----
    /// True for commands that open a nested section (If, ElseIf, Else).
    virtual bool OpenBlock() const { return false; }
    /// True for commands that close the section before them (ElseIf, Else, End).
    virtual bool CloseBlock() const { return false; }
    /// The command's part in an if/else chain (None for every other command).
    ClauseKind Clause() const { return clause_; }

    // ---- tools only ----
    virtual std::string GetSummary() const { return {}; }
    virtual engine::Color GetButtonColor() const { return engine::Color::White(); }
    virtual void GetConnectedBlocks(std::vector<Block*>& /*out*/) const {}

    /// Reports content mistakes that the field types alone cannot see (an operator that does not
    /// fit the variable, a label that does not exist). Called once the references are resolved.
    virtual void Validate(CommandCheck& /*check*/) const {}

    // ---- helpers for commands ----
    /// "Call #12 in block 'Start' of flowchart 'Chapter1'", for messages.
    std::string Describe() const;
    /// Writes one warning line: where, what went wrong and how to fix it.
    void Diagnostic(std::string_view problem, std::string_view fix) const;
    /// The referenced variable or block, looked up by name when the reference was not resolved.
    Variable* Lookup(const VariableRef& ref) const;
    Block* Lookup(const BlockRef& ref) const;

protected:
    // Set once by the clause commands' constructors: a chain is walked by it without a type test.
    ClauseKind clause_ = ClauseKind::None;

private:
    friend class Block;
    friend class Flowchart;
    Block* parentBlock_ = nullptr;
    int commandIndex_ = -1;
    int itemId_ = -1;
    int indent_ = 0;
    bool executing_ = false;
    unsigned entries_ = 0;  // how often the command was entered; tells a stale callback apart
    std::uint32_t continueSlot_ = UINT32_MAX;  // the slot its continue callbacks name; none until asked
};

}  // namespace flowchart
