/*
 * Calls an operation by name on a scene object, either straight away or through the flowchart's
 * delayed Invoke. The block goes on without waiting in both cases, and a call that cannot be made
 * ends in a diagnostic.
 */
#include "flowchart/invoke_method.h"

#include <cmath>

#include <fmt/format.h>

#include "flowchart/flowchart.h"
#include "flowchart/operation_target.h"

namespace flowchart {

void InvokeMethod::CallNow() const {
    // Looked up at the time of the call, so a delayed call reports an object that is missing by
    // then.
    engine::GameObject* object = targetObject.GetGameObject();
    if (!object) {
        Diagnostic(targetObject.Empty() ? std::string("no target object")
                                        : fmt::format("object '{}' is not in the scene", targetObject.name),
                   "set targetObject to an object of the scene");
        return;
    }
    if (!OperationTarget::CallOn(*object, methodName))
        Diagnostic(fmt::format("no component of '{}' offers '{}'", object->name(), methodName),
                   "register the operation on a component of that object, or fix methodName");
}

void InvokeMethod::OnEnter() {
    Flowchart* flowchart = GetFlowchart();
    // A zero, negative or non-finite delay, or a missing flowchart, means calling at once.
    if (delay > 0 && std::isfinite(delay) && flowchart) {
        // A weak reference, since the command may be gone before the delay ends.
        flowchart->Invoke([self = engine::Weak<Command>(this)] {
            if (auto* command = static_cast<InvokeMethod*>(self.Get())) command->CallNow();
        }, delay);
    } else {
        CallNow();
    }
    Continue();
}

std::string InvokeMethod::GetSummary() const {
    if (targetObject.Empty()) return "Error: No target object selected";
    return fmt::format("{} : {}", targetObject.name, methodName);
}

void InvokeMethod::Validate(CommandCheck& check) const {
    if (targetObject.Empty()) check.Error("targetObject", "InvokeMethod needs the object whose operation it calls");
    if (methodName.empty()) check.Error("methodName", "InvokeMethod needs the name of an operation");
    // NaN compares false with 0, so isfinite must catch it.
    if (!std::isfinite(delay) || delay < 0) check.Error("delay", "must be a number of seconds, 0 or more");
}

}  // namespace flowchart
