#include "flowchart/command.h"

#include <vector>

#include <fmt/format.h>

#include "engine/log.h"
#include "flowchart/block.h"
#include "flowchart/flowchart.h"

namespace flowchart {
namespace {

// The commands that gave out continue callbacks, by slot. A callback holds the slot and the
// slot's generation, which changes when its command is destroyed, so a callback that outlives
// its command finds another generation and does nothing. Three numbers fit in a callback's own
// storage, where a weak reference would have to be allocated for every line that waits.
// Slots are never given back to the system: a generation, once passed, never comes round again.
struct ContinueSlot {
    Command* command = nullptr;
    std::uint32_t generation = 0;
};

struct ContinueSlots {
    std::vector<ContinueSlot> slots;
    std::vector<std::uint32_t> free;
};

// Left to the end of the process: commands of a static engine may still be destroyed after
// function-local statics are.
ContinueSlots& Slots() {
    static ContinueSlots* const table = new ContinueSlots;
    return *table;
}

}  // namespace

Command::~Command() {
    if (continueSlot_ == UINT32_MAX) return;
    ContinueSlots& table = Slots();
    ContinueSlot& slot = table.slots[continueSlot_];
    slot.command = nullptr;
    ++slot.generation;
    table.free.push_back(continueSlot_);
}

Flowchart* Command::GetFlowchart() const { return parentBlock_ ? parentBlock_->GetFlowchart() : nullptr; }

void Command::Continue() { Continue(commandIndex_ + 1); }

void Command::Continue(int index) {
    if (!executing_ || !parentBlock_) return;
    Block& block = *parentBlock_;
    if (block.run_.activeIndex != commandIndex_ || block.run_.stopping) return;
    block.run_.continued = true;
    block.run_.nextIndex = index;
    if (Flowchart* flowchart = block.GetFlowchart()) flowchart->Schedule(block);
}

void Command::StopParentBlock() {
    if (!parentBlock_) return;
    if (Flowchart* flowchart = parentBlock_->GetFlowchart()) flowchart->StopBlock(*parentBlock_);
}

std::function<void()> Command::ContinueCallback() {
    ContinueSlots& table = Slots();
    if (continueSlot_ == UINT32_MAX) {
        if (table.free.empty()) {
            continueSlot_ = static_cast<std::uint32_t>(table.slots.size());
            table.slots.emplace_back();
        } else {
            continueSlot_ = table.free.back();
            table.free.pop_back();
        }
        table.slots[continueSlot_].command = this;
    }
    return [slot = continueSlot_, generation = table.slots[continueSlot_].generation, entry = entries_] {
        const ContinueSlot& named = Slots().slots[slot];
        Command* command = named.generation == generation ? named.command : nullptr;
        if (command && command->executing_ && command->entries_ == entry) command->Continue();
    };
}

std::string Command::Describe() const {
    const std::string blockName = parentBlock_ ? parentBlock_->Name() : std::string("(none)");
    const Flowchart* flowchart = GetFlowchart();
    const std::string flowchartName = flowchart ? flowchart->GetName() : std::string("(none)");
    return fmt::format("{} #{} in block '{}' of flowchart '{}'", TypeName(), itemId_, blockName, flowchartName);
}

void Command::Diagnostic(std::string_view problem, std::string_view fix) const {
    engine::log::Warning(fmt::format("{}: {}; {}", Describe(), problem, fix));
}

Variable* Command::Lookup(const VariableRef& ref) const {
    if (ref.variable) return ref.variable;
    if (ref.key.empty()) return nullptr;
    const Flowchart* flowchart = GetFlowchart();
    return flowchart ? flowchart->GetVariable(ref.key) : nullptr;
}

Block* Command::Lookup(const BlockRef& ref) const {
    if (Block* block = ref.block.Get()) return block;
    if (ref.name.empty()) return nullptr;
    const Flowchart* flowchart = GetFlowchart();
    return flowchart ? flowchart->FindBlock(ref.name) : nullptr;
}

}  // namespace flowchart
