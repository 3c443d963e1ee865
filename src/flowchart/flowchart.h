// The flowchart component: named blocks of commands and typed variables, and the loop that runs
// blocks. Content is built once (SetContent); what changes while the story runs is the variables,
// the blocks' run state and their execution counts.
//
// Running: a started block enters its commands one by one; a command that continues at once
// is followed by the next one in the same loop, so a long chain of instant commands (or of
// blocks calling blocks) never deepens the call stack. A block started or continued while the
// loop is running is taken up by the loop as soon as the current command returns, before the
// command that started it moves on. Waiting commands continue later from a callback, which
// runs the loop again at once.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/recent_finds.h"
#include "engine/routine.h"
#include "flowchart/block.h"
#include "flowchart/variable.h"

namespace engine {
class Engine;
}

namespace flowchart {

/// Finds a scene object by name for references in content; nullptr when there is none.
using ObjectResolver = std::function<engine::Object*(std::string_view name)>;

/// Everything a flowchart is built from; the loader fills it, SetContent takes it whole.
struct FlowchartContent {
    std::string localizationId;
    std::string description;
    std::vector<std::unique_ptr<Variable>> variables;  // in declaration order
    std::vector<std::unique_ptr<Block>> blocks;
};

class Flowchart : public engine::Component {
public:
    Flowchart();
    Flowchart(const Flowchart&) = delete;
    Flowchart& operator=(const Flowchart&) = delete;
    ~Flowchart() override;

    std::string TypeName() const override { return "Flowchart"; }
    /// The name of the flowchart's object; saves and messages name the flowchart by it.
    const std::string& GetName() const;

    // ---- content ----
    /// Replaces blocks and variables with `content` (running blocks are stopped first).
    void SetContent(FlowchartContent content);
    /// The prefix of the localisation string ids of the flowchart's commands.
    const std::string& LocalizationId() const { return localizationId_; }
    void SetLocalizationId(std::string id) { localizationId_ = std::move(id); }
    std::string description;

    // ---- blocks ----
    /// Adds an empty block; a block of that name already there is returned instead (with a warning).
    Block& AddBlock(std::string name);
    Block* FindBlock(std::string_view name) const;
    const std::vector<std::unique_ptr<Block>>& Blocks() const { return blocks_; }
    /// The item id the next command added in code without one gets (one past the highest so far).
    int NextItemId() const { return nextItemId_; }

    // ---- variables ----
    /// Declares a variable; an existing key is returned unchanged (with a warning).
    Variable& AddVariable(std::string key, VariableType type, std::optional<VariableValue> value = std::nullopt,
                          VariableScope scope = VariableScope::Private);
    Variable* GetVariable(std::string_view key) const;
    /// The variable when it exists and has this type.
    Variable* GetVariable(std::string_view key, VariableType type) const;
    const std::vector<std::unique_ptr<Variable>>& Variables() const { return variables_; }
    bool HasVariable(std::string_view key) const { return GetVariable(key) != nullptr; }

    // By key and type. A missing key or another type writes a warning naming the flowchart and
    // the key; a get then returns the type's default and a set changes nothing (false).
    std::string GetStringVariable(std::string_view key) const;
    int GetIntegerVariable(std::string_view key) const;
    float GetFloatVariable(std::string_view key) const;
    bool GetBooleanVariable(std::string_view key) const;
    bool SetStringVariable(std::string_view key, std::string value);
    bool SetIntegerVariable(std::string_view key, int value);
    bool SetFloatVariable(std::string_view key, float value);
    bool SetBooleanVariable(std::string_view key, bool value);
    /// Any type: the value must be of the variable's type.
    bool SetVariable(std::string_view key, VariableValue value);
    std::optional<VariableValue> GetVariableValue(std::string_view key) const;

    /// `text` with every "{$key}" replaced by the variable's value as text, escaped so that the
    /// writer shows it as it stands (see substitution.h). Keys are looked up here first, then
    /// among the public variables of the other flowcharts; an unknown key is left as written.
    std::string SubstituteVariables(std::string_view text) const;
    /// The same into `out` (emptied first; its storage is reused). True when `out` holds no
    /// brace and no escaped one.
    bool SubstituteVariablesInto(std::string& out, std::string_view text) const;

    // ---- running ----
    /// Starts a block at `commandIndex`; `onComplete` runs when it finishes or is stopped.
    /// False, with a warning, when the block is running already, belongs to another flowchart or
    /// the flowchart's object is inactive. Called from outside a running block, the block runs
    /// up to its first waiting command before this returns.
    bool ExecuteBlock(Block& block, int commandIndex = 0, std::function<void()> onComplete = {});
    bool ExecuteBlock(std::string_view blockName);
    /// Starts the block at the end of the current frame (after drawing).
    void ExecuteBlockAtEndOfFrame(Block& block);
    /// Stops a running block: its active command's OnExit runs and its completion is called.
    void StopBlock(Block& block);
    void StopBlock(std::string_view blockName);
    void StopAllBlocks();
    bool HasExecutingBlocks() const;
    std::vector<Block*> GetExecutingBlocks() const;

    // ---- messages ----
    /// Starts the blocks whose message handlers wait for `message`.
    void SendMessage(std::string_view message);
    /// Sends `message` to every active flowchart of the engine.
    static void BroadcastMessage(engine::Engine& engine, std::string_view message);

    // ---- references ----
    /// The lookup the flowchart was built with; restoring a save resolves object values with it.
    void SetObjectResolver(ObjectResolver resolver) { resolver_ = std::move(resolver); }
    const ObjectResolver& GetObjectResolver() const { return resolver_; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Command;
    friend class Block;

    void Adopt(Block& block);
    void Schedule(Block& block);
    void RunLoop();
    void Step(Block& block);
    void Enter(Block& block, int index);
    void ExitActive(Block& block);
    void Finish(Block& block);
    void WarnVariable(std::string_view key, std::string_view problem) const;
    engine::Routine StartAtEndOfFrame(engine::Weak<Block> block);
    template <class Fn>
    void ForEachCommand(Fn&& fn);

    std::string localizationId_;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::unordered_map<std::string, Block*> blockByName_;
    std::vector<std::unique_ptr<Variable>> variables_;
    // Looked up by view for every substitution: no key is copied for a lookup.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, Variable*, KeyHash, std::equal_to<>> variableByKey_;
    // A chapter's lines name the same few variables again and again: tried before the map. It
    // views the variables' own keys and is emptied when the variables are replaced.
    mutable engine::RecentFinds<Variable*> recentVariables_;
    ObjectResolver resolver_;
    int nextItemId_ = 0;

    std::vector<Block*> runStack_;  // blocks with work for the run loop; the top runs first
    bool running_ = false;          // the run loop is on the call stack
    bool enabled_ = false;          // between OnEnable and OnDisable
    bool destroying_ = false;       // no block starts once OnDestroy began
};

}  // namespace flowchart
