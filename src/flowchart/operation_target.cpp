/*
 * Keeps a table of named callables for a component and runs them by name. CallOn searches a game
 * object's components for ones that are also an OperationTarget, and the first that has the name
 * gets the call.
 */
#include "flowchart/operation_target.h"

#include "engine/game_object.h"

namespace flowchart {

void OperationTarget::RegisterOperation(std::string name, Operation operation) {
    operations_[std::move(name)] = std::move(operation);
}

void OperationTarget::UnregisterOperation(std::string_view name) {
    if (auto it = operations_.find(name); it != operations_.end()) operations_.erase(it);
}

bool OperationTarget::HasOperation(std::string_view name) const { return operations_.find(name) != operations_.end(); }

bool OperationTarget::CallOperation(std::string_view name) {
    auto it = operations_.find(name);
    // An operation registered as an empty function still counts for HasOperation, but calling it
    // gives false.
    if (it == operations_.end() || !it->second) return false;
    auto operation = it->second;  // the operation may replace itself
    operation();
    return true;
}

std::vector<std::string> OperationTarget::OperationNames() const {
    std::vector<std::string> names;
    for (const auto& [name, op] : operations_) names.push_back(name);
    return names;
}

bool OperationTarget::CallOn(engine::GameObject& object, std::string_view name) {
    for (const auto& component : object.Components()) {
        auto* target = dynamic_cast<OperationTarget*>(component.get());
        // The search ends at the first component with the name, even if its CallOperation returns
        // false.
        if (target && target->HasOperation(name)) return target->CallOperation(name);
    }
    return false;
}

}  // namespace flowchart
