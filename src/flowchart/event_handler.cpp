/*
 * Starts a handler's block when its event occurs. For a loaded save point, NotifyEventHandlers
 * walks the blocks of every flowchart found and passes the key to their handlers; SavePointLoaded
 * compares it with its own keys and, on a match, has the owning flowchart run the block.
 */
#include "flowchart/event_handler.h"

#include <algorithm>

#include "engine/engine.h"
#include "flowchart/block.h"
#include "flowchart/flowchart.h"

namespace flowchart {

bool EventHandler::ExecuteBlock() {
    // A handler not attached to a block within a flowchart has nothing to run and reports false.
    if (!parentBlock_ || !parentBlock_->GetFlowchart()) return false;
    return parentBlock_->GetFlowchart()->ExecuteBlock(*parentBlock_);
}

std::string SavePointLoaded::GetSummary() const {
    std::string out;
    for (const auto& key : savePointKeys) {
        if (!out.empty()) out += ", ";
        out += key;
    }
    return out;
}

void SavePointLoaded::OnSavePointLoaded(std::string_view savePointKey) {
    if (Matches(savePointKey)) ExecuteBlock();
}

// Exact comparison; an empty key list matches nothing.
bool SavePointLoaded::Matches(std::string_view savePointKey) const {
    return std::find(savePointKeys.begin(), savePointKeys.end(), savePointKey) != savePointKeys.end();
}

void SavePointLoaded::NotifyEventHandlers(engine::Engine& engine, std::string_view savePointKey) {
    const std::string key(savePointKey);  // a handler's block may change what the view points at
    for (Flowchart* flowchart : engine.FindObjectsOfType<Flowchart>()) {
        for (const auto& block : flowchart->Blocks())
            if (EventHandler* handler = block->Handler()) handler->OnSavePointLoaded(key);
    }
}

}  // namespace flowchart
