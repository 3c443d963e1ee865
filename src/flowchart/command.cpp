#include "flowchart/command.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "flowchart/block.h"
#include "flowchart/flowchart.h"

namespace flowchart {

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
    return [self = engine::Weak<Command>(this), entry = entries_] {
        Command* command = self.Get();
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
