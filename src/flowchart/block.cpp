#include "flowchart/block.h"

#include <algorithm>

#include <fmt/format.h>

#include "flowchart/flowchart.h"

namespace flowchart {

Block::Block(std::string name) : name_(std::move(name)) {}

Block::~Block() = default;

Command& Block::AddCommand(std::unique_ptr<Command> command) {
    Command& c = *command;
    c.parentBlock_ = this;
    c.commandIndex_ = CommandCount();
    if (flowchart_) {
        if (c.itemId_ < 0) c.itemId_ = flowchart_->nextItemId_;
        flowchart_->nextItemId_ = std::max(flowchart_->nextItemId_, c.itemId_ + 1);
    }
    // A closing command stands at the depth of the command it closes; an opening one nests
    // what follows it.
    if (c.CloseBlock() && openLevel_ > 0) --openLevel_;
    c.indent_ = openLevel_;
    if (c.OpenBlock()) ++openLevel_;
    commands_.push_back(std::move(command));
    // A command added to a live flowchart joins its enable hooks at once.
    if (flowchart_ && flowchart_->enabled_) c.OnEnable();
    return c;
}

int Block::IndexOfItemId(int itemId) const {
    for (const auto& c : commands_)
        if (c->ItemId() == itemId) return c->CommandIndex();
    return -1;
}

std::vector<StructureError> Block::CheckStructure() const {
    std::vector<StructureError> errors;
    std::vector<int> open;  // indices of the commands whose sections are open
    for (const auto& c : commands_) {
        if (c->CloseBlock()) {
            if (open.empty()) {
                errors.push_back({c->CommandIndex(),
                                  fmt::format("{} closes a section that is not open; add the If it belongs to",
                                              c->TypeName())});
            } else {
                open.pop_back();
            }
        }
        if (c->OpenBlock()) open.push_back(c->CommandIndex());
    }
    for (int index : open)
        errors.push_back({index, fmt::format("{} is never closed; add an End after its commands",
                                             commands_[static_cast<std::size_t>(index)]->TypeName())});
    return errors;
}

void Block::SetEventHandler(std::unique_ptr<EventHandler> handler) {
    handler_ = std::move(handler);
    if (handler_) handler_->parentBlock_ = this;
}

}  // namespace flowchart
