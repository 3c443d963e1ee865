/*
 * Holds a flowchart's blocks and variables and drives its blocks through a stack of pending work.
 * Starting or stopping a block sets flags in its run state and puts it on `runStack_`; `RunLoop`
 * takes the top block, and `Step` turns the flags into leaving a command, entering the next one or
 * finishing. A call made while the loop is running only leaves work for that loop. Vectors own the
 * blocks and variables while maps beside them point into the same objects, so each pair has to
 * change together.
 */
#include "flowchart/flowchart.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "flowchart/substitution.h"

namespace flowchart {

Flowchart::Flowchart() = default;

Flowchart::~Flowchart() = default;

const std::string& Flowchart::GetName() const { return name(); }

// ---------------------------------------------------------------- content

void Flowchart::SetContent(FlowchartContent content) {
    // Stopping comes first because it runs OnExit and completion callbacks, which need the old
    // blocks and variables still in place.
    StopAllBlocks();
    if (enabled_) ForEachCommand([](Command& c) { c.OnDisable(); });
    blocks_.clear();
    blockByName_.clear();
    variables_.clear();
    variableByKey_.clear();
    // The recent finds hold pointers to the old variables and views of their keys, so keeping them
    // past this point would leave them dangling.
    recentVariables_.Clear();
    runStack_.clear();

    localizationId_ = std::move(content.localizationId);
    description = std::move(content.description);
    for (auto& variable : content.variables) {
        Variable* v = variable.get();
        // The map decides which declaration wins. A duplicate stays in `content` and is destroyed
        // with it when this method returns.
        if (!variableByKey_.emplace(v->Key(), v).second) {
            engine::log::Warning(fmt::format("Flowchart '{}': variable '{}' is declared twice; the second is ignored",
                                             GetName(), v->Key()));
            continue;
        }
        variables_.push_back(std::move(variable));
    }
    for (auto& block : content.blocks) {
        Block* b = block.get();
        if (!blockByName_.emplace(b->Name(), b).second) {
            engine::log::Warning(
                fmt::format("Flowchart '{}': block '{}' is declared twice; the second is ignored", GetName(), b->Name()));
            continue;
        }
        blocks_.push_back(std::move(block));
        Adopt(*b);
    }
    // Command and block ids share one counter. With commands 3 and 7 and a block 5, the next id is
    // 8; with no content it stays 0.
    nextItemId_ = 0;
    ForEachCommand([this](Command& c) { nextItemId_ = std::max(nextItemId_, c.ItemId() + 1); });
    for (const auto& b : blocks_) nextItemId_ = std::max(nextItemId_, b->ItemId() + 1);
    // OnEnable of the component has already run in this case, so the new commands would otherwise
    // miss their own call.
    if (enabled_) ForEachCommand([](Command& c) { c.OnEnable(); });
}

// The back pointer is also the ownership test: `ExecuteBlock` and `StopBlock` refuse a block whose
// `flowchart_` is not this one.
void Flowchart::Adopt(Block& block) { block.flowchart_ = this; }

Block& Flowchart::AddBlock(std::string name) {
    if (Block* existing = FindBlock(name)) {
        engine::log::Warning(fmt::format("Flowchart '{}' already has a block '{}'", GetName(), name));
        return *existing;
    }
    blocks_.push_back(std::make_unique<Block>(std::move(name)));
    Block& block = *blocks_.back();
    blockByName_.emplace(block.Name(), &block);
    Adopt(block);
    return block;
}

Block* Flowchart::FindBlock(std::string_view name) const {
    // This map has no transparent hash, unlike the one for variables, so the view must be copied
    // into a string for the lookup.
    auto it = blockByName_.find(std::string(name));
    return it == blockByName_.end() ? nullptr : it->second;
}

// Walks the live vectors with iterators, so `fn` must not add or remove blocks or commands.
template <class Fn>
void Flowchart::ForEachCommand(Fn&& fn) {
    for (const auto& block : blocks_)
        for (const auto& c : block->Commands()) fn(*c);
}

// ---------------------------------------------------------------- variables

Variable& Flowchart::AddVariable(std::string key, VariableType type, std::optional<VariableValue> value,
                                 VariableScope scope) {
    // The existing variable is returned even when its type or scope differs from what was asked
    // for, so the caller cannot take `type` for granted.
    if (Variable* existing = GetVariable(key)) {
        engine::log::Warning(fmt::format("Flowchart '{}' already has a variable '{}'", GetName(), key));
        return *existing;
    }
    auto variable = std::make_unique<Variable>(std::move(key), type, scope);
    // A start value of the wrong type is only warned about; the variable is still declared.
    if (value && !variable->SetValue(std::move(*value)))
        WarnVariable(variable->Key(), fmt::format("the start value is not a {}", VariableTypeName(type)));
    Variable& ref = *variable;
    variableByKey_.emplace(ref.Key(), &ref);
    variables_.push_back(std::move(variable));
    return ref;
}

// Misses are not remembered, so a key that was asked for too early is found once `AddVariable` has
// declared it.
Variable* Flowchart::GetVariable(std::string_view key) const {
    if (Variable* const* recent = recentVariables_.Find(key)) return *recent;
    auto it = variableByKey_.find(key);
    if (it == variableByKey_.end()) return nullptr;
    // Keeps a view of the map's own key, which stays in place when the map grows; the caller's
    // `key` may not live that long.
    recentVariables_.Keep(it->first, it->second);
    return it->second;
}

Variable* Flowchart::GetVariable(std::string_view key, VariableType type) const {
    Variable* v = GetVariable(key);
    return v && v->Type() == type ? v : nullptr;
}

void Flowchart::WarnVariable(std::string_view key, std::string_view problem) const {
    engine::log::Warning(fmt::format("Flowchart '{}', variable '{}': {}", GetName(), key, problem));
}

namespace {
// The variable of `key` when it has `type`; otherwise a warning and nullptr.
Variable* Typed(const Flowchart& flowchart, std::string_view key, VariableType type) {
    // One lookup serves both failures, and the warning tells a wrong type from a missing key.
    // Callers only have to handle nullptr.
    Variable* v = flowchart.GetVariable(key);
    if (v && v->Type() == type) return v;
    engine::log::Warning(fmt::format("Flowchart '{}', variable '{}': {}", flowchart.GetName(), key,
                                     v ? fmt::format("is a {} variable, not a {} one", VariableTypeName(v->Type()),
                                                     VariableTypeName(type))
                                       : std::string("no such variable; declare it in the flowchart")));
    return nullptr;
}
}  // namespace

std::string Flowchart::GetStringVariable(std::string_view key) const {
    const Variable* v = Typed(*this, key, VariableType::String);
    return v ? v->StringValue() : std::string();
}
int Flowchart::GetIntegerVariable(std::string_view key) const {
    const Variable* v = Typed(*this, key, VariableType::Integer);
    return v ? v->IntegerValue() : 0;
}
float Flowchart::GetFloatVariable(std::string_view key) const {
    const Variable* v = Typed(*this, key, VariableType::Float);
    return v ? v->FloatValue() : 0.0f;
}
bool Flowchart::GetBooleanVariable(std::string_view key) const {
    const Variable* v = Typed(*this, key, VariableType::Boolean);
    return v ? v->BooleanValue() : false;
}
bool Flowchart::SetStringVariable(std::string_view key, std::string value) {
    Variable* v = Typed(*this, key, VariableType::String);
    return v && v->SetValue(std::move(value));
}
bool Flowchart::SetIntegerVariable(std::string_view key, int value) {
    Variable* v = Typed(*this, key, VariableType::Integer);
    return v && v->SetValue(value);
}
bool Flowchart::SetFloatVariable(std::string_view key, float value) {
    Variable* v = Typed(*this, key, VariableType::Float);
    return v && v->SetValue(value);
}
bool Flowchart::SetBooleanVariable(std::string_view key, bool value) {
    Variable* v = Typed(*this, key, VariableType::Boolean);
    return v && v->SetValue(value);
}

bool Flowchart::SetVariable(std::string_view key, VariableValue value) {
    Variable* v = GetVariable(key);
    if (!v) {
        WarnVariable(key, "no such variable; declare it in the flowchart");
        return false;
    }
    if (!v->SetValue(std::move(value))) {
        WarnVariable(key, fmt::format("the value is not a {}", VariableTypeName(v->Type())));
        return false;
    }
    return true;
}

// A missing key gives nullopt without a warning, so this also serves to probe for a variable.
std::optional<VariableValue> Flowchart::GetVariableValue(std::string_view key) const {
    const Variable* v = GetVariable(key);
    if (!v) return std::nullopt;
    return v->Value();
}

bool Flowchart::SubstituteVariablesInto(std::string& out, std::string_view text) const {
    const auto lookup = [this](std::string_view key) -> const Variable* {
        // A variable of this flowchart wins whatever its scope, hiding a public one of the same
        // key elsewhere.
        if (const Variable* own = GetVariable(key)) return own;
        const engine::Engine* engine = engine::Engine::Current();
        if (!engine) return nullptr;
        for (const Flowchart* other : engine->FindObjectsOfType<Flowchart>(true)) {
            if (other == this) continue;
            const Variable* v = other->GetVariable(key);
            // A private match does not end the search; a later flowchart may still have a public
            // variable of that key. The first public one found is used.
            if (v && v->Scope() == VariableScope::Public) return v;
        }
        return nullptr;
    };
    return flowchart::SubstituteVariablesInto(out, text, lookup);
}

std::string Flowchart::SubstituteVariables(std::string_view text) const {
    std::string out;
    SubstituteVariablesInto(out, text);
    return out;
}

// ---------------------------------------------------------------- running

bool Flowchart::ExecuteBlock(Block& block, int commandIndex, std::function<void()> onComplete) {
    if (block.flowchart_ != this) {
        engine::log::Warning(fmt::format("Flowchart '{}' cannot run block '{}' of another flowchart", GetName(),
                                         block.Name()));
        return false;
    }
    // Refused without a warning: completions called while the flowchart is being destroyed may
    // well try to start another block.
    if (destroying_) return false;
    if (!gameObject().ActiveInHierarchy()) {
        engine::log::Warning(fmt::format(
            "Flowchart '{}': block '{}' was not started because the flowchart's object is inactive", GetName(),
            block.Name()));
        return false;
    }
    if (block.run_.executing) {
        engine::log::Warning(fmt::format("Flowchart '{}': block '{}' is already running; stop it before starting it again",
                                         GetName(), block.Name()));
        return false;
    }
    auto& run = block.run_;
    run.executing = true;
    run.starting = true;
    run.continued = false;
    run.stopping = false;
    // A negative index starts at the first command. One past the end is kept: index 5 in a block
    // of 3 commands enters nothing, and `Step` finishes the block and calls its completion.
    run.nextIndex = std::max(0, commandIndex);
    run.activeIndex = -1;
    run.previousIndex = -1;
    run.onComplete = std::move(onComplete);
    ++block.executionCount_;
    // A fresh start goes to the top even when the block still sits lower on the stack.
    if (run.queued) std::erase(runStack_, &block);
    run.queued = true;
    runStack_.push_back(&block);
    // Inside a running loop this returns at once, so true then means that the block is queued, not
    // that any of its commands has run.
    RunLoop();
    return true;
}

bool Flowchart::ExecuteBlock(std::string_view blockName) {
    Block* block = FindBlock(blockName);
    if (!block) {
        engine::log::Warning(fmt::format("Flowchart '{}' has no block '{}'", GetName(), blockName));
        return false;
    }
    return ExecuteBlock(*block);
}

// The block may be destroyed before the frame ends, hence the weak reference. The checks of
// `ExecuteBlock` apply at that later moment, so the start can still be refused.
engine::Routine Flowchart::StartAtEndOfFrame(engine::Weak<Block> block) {
    co_await engine::EndOfFrame{};
    if (Block* b = block.Get()) ExecuteBlock(*b);
}

void Flowchart::ExecuteBlockAtEndOfFrame(Block& block) { StartCoroutine(StartAtEndOfFrame(engine::Weak<Block>(&block))); }

// Only marks the block; the loop does the finishing. When called from a running command, the block
// counts as executing until the loop reaches it, so an attempt to restart it straight away is
// refused.
void Flowchart::StopBlock(Block& block) {
    if (!block.run_.executing || block.flowchart_ != this) return;
    block.run_.stopping = true;
    Schedule(block);
}

void Flowchart::StopBlock(std::string_view blockName) {
    if (Block* block = FindBlock(blockName)) StopBlock(*block);
}

// Every block is marked first, so that a stopped block's completion cannot move another block
// of the flowchart on while the stop is under way.
void Flowchart::StopAllBlocks() {
    for (const auto& block : blocks_) {
        auto& run = block->run_;
        if (!run.executing) continue;
        run.stopping = true;
        if (!run.queued) {
            run.queued = true;
            runStack_.push_back(block.get());
        }
    }
    // Blocks queued above finish from the top of the stack: if A, B and C were all waiting, C
    // finishes first and A last.
    RunLoop();
}

bool Flowchart::HasExecutingBlocks() const {
    return std::any_of(blocks_.begin(), blocks_.end(), [](const auto& b) { return b->IsExecuting(); });
}

std::vector<Block*> Flowchart::GetExecutingBlocks() const {
    std::vector<Block*> out;
    for (const auto& b : blocks_)
        if (b->IsExecuting()) out.push_back(b.get());
    return out;
}

// A block that already sits on the stack keeps its place, so that a command which starts another
// block and then continues lets the started block run first.
void Flowchart::Schedule(Block& block) {
    // Example: a command of A starts B, so the stack is A, B. When A then continues it is already
    // queued, so B stays on top and runs until it waits or ends, and A moves on after that.
    if (!block.run_.queued) {
        block.run_.queued = true;
        runStack_.push_back(&block);
    }
    RunLoop();
}

void Flowchart::RunLoop() {
    // Work added by a nested call is already on the stack, and the outer loop picks it up. Running
    // it here would deepen the call stack and enter commands in the middle of another one.
    if (running_) return;
    running_ = true;
    // A failure escaping a command's exit or a completion must not leave the loop marked as running.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{running_};
    while (!runStack_.empty()) {
        Block* block = runStack_.back();
        auto& run = block->run_;
        // An executing block with none of the three flags is waiting for its active command. It
        // leaves the stack here, and clearing `queued` lets `Schedule` push it again later.
        const bool hasWork = run.executing && (run.starting || run.continued || run.stopping);
        if (!hasWork) {
            run.queued = false;
            runStack_.pop_back();
            continue;
        }
        Step(*block);
    }
}

void Flowchart::Step(Block& block) {
    auto& run = block.run_;
    // A stop outranks a start or a continue, so a block stopped before its first turn enters no
    // command at all.
    if (run.stopping) {
        Finish(block);
        return;
    }
    if (run.starting) {
        run.starting = false;
    } else {
        run.continued = false;
        ExitActive(block);
        if (run.stopping) {  // the command's OnExit stopped its block
            Finish(block);
            return;
        }
    }
    // Read after the exit above, so a change made to it during OnExit still counts. In a block of
    // 3 commands, 0 to 2 are entered and anything else ends the block normally.
    const int next = run.nextIndex;
    if (next < 0 || next >= block.CommandCount()) {
        Finish(block);
        return;
    }
    Enter(block, next);
}

void Flowchart::Enter(Block& block, int index) {
    Command& command = *block.commands_[static_cast<std::size_t>(index)];
    // A block's commands are read one after the other, each once in a long while: the next one
    // is asked for from memory while this one runs.
    if (static_cast<std::size_t>(index) + 1 < block.commands_.size()) {
        // The check above guards the vector access. The prefetches are mere hints and do not
        // fault, even if the second address lies beyond the command object.
        const char* next = reinterpret_cast<const char*>(block.commands_[static_cast<std::size_t>(index) + 1].get());
        __builtin_prefetch(next);
        __builtin_prefetch(next + 64);
    }
    // Set before OnEnter so that a command which continues from inside it is already the active
    // one and gets its OnExit on the next turn.
    block.run_.activeIndex = index;
    command.executing_ = true;
    ++command.entries_;
    // A failure becomes an ordinary stop: on the next turn `Finish` still calls the failed
    // command's OnExit and the block's completion, and other blocks carry on.
    try {
        command.OnEnter();
    } catch (const std::exception& e) {
        engine::log::Error(fmt::format("{} failed and stopped its block: {}", command.Describe(), e.what()));
        block.run_.stopping = true;
    } catch (...) {
        engine::log::Error(fmt::format("{} failed and stopped its block", command.Describe()));
        block.run_.stopping = true;
    }
}

void Flowchart::ExitActive(Block& block) {
    auto& run = block.run_;
    Command* command = block.CommandAt(run.activeIndex);
    run.previousIndex = run.activeIndex;
    // Cleared before OnExit is called. If OnExit stops the block or throws, `Finish` finds no
    // active command and does not exit this one twice.
    run.activeIndex = -1;
    if (!command) return;
    command->executing_ = false;
    command->OnExit();
}

void Flowchart::Finish(Block& block) {
    auto& run = block.run_;
    if (run.activeIndex >= 0) ExitActive(block);
    run.executing = false;
    run.starting = false;
    run.continued = false;
    run.stopping = false;
    run.activeIndex = -1;
    // The completion is moved out and called last, when the block is idle again. It may therefore
    // restart this same block with a new completion without either overwriting the other.
    auto done = std::move(run.onComplete);
    run.onComplete = nullptr;
    if (done) done();
}

// ---------------------------------------------------------------- messages

void Flowchart::SendMessage(std::string_view message) {
    // A handler can run commands before it returns, and these might change the string that
    // `message` views; the copy keeps the text steady for the remaining handlers.
    const std::string copy(message);
    // Goes by index because a started block may add blocks and make the vector reallocate. Blocks
    // added meanwhile are told as well.
    for (std::size_t i = 0; i < blocks_.size(); ++i)
        if (EventHandler* handler = blocks_[i]->Handler()) handler->OnMessageReceived(copy);
}

void Flowchart::BroadcastMessage(engine::Engine& engine, std::string_view message) {
    for (Flowchart* flowchart : engine.FindObjectsOfType<Flowchart>()) flowchart->SendMessage(message);
}

// ---------------------------------------------------------------- hooks

void Flowchart::OnEnable() {
    // From here on `SetContent` enables the commands it brings in by itself.
    enabled_ = true;
    ForEachCommand([](Command& c) { c.OnEnable(); });
}

void Flowchart::Start() {
    // Each started block runs up to its first waiting command before the next handler is told, so
    // block order decides who goes first. The index keeps the walk valid if blocks are added.
    for (std::size_t i = 0; i < blocks_.size(); ++i)
        if (EventHandler* handler = blocks_[i]->Handler()) handler->OnFlowchartStarted();
}

void Flowchart::OnDisable() {
    enabled_ = false;
    // A deactivated object loses its delayed calls and routines, so its waiting blocks could never
    // go on: stop them. Disabling only the component keeps them, as it keeps delayed calls.
    if (!gameObject().ActiveInHierarchy()) StopAllBlocks();
    // Comes after the stop, so a command that was active gets its OnExit before its OnDisable.
    ForEachCommand([](Command& c) { c.OnDisable(); });
}

void Flowchart::OnDestroy() {
    // Must be set before the stop, whose completions could otherwise start blocks again. The
    // commands then get OnDestroy once their blocks are stopped.
    destroying_ = true;
    StopAllBlocks();
    ForEachCommand([](Command& c) { c.OnDestroy(); });
}

}  // namespace flowchart
