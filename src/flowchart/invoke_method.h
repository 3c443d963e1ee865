// The InvokeMethod command (also registered as CallMethod): calls a named operation that a
// component of a scene object offers (see operation_target.h), at once or after a delay.
#pragma once

#include <string>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/object_ref.h"

namespace flowchart {

class InvokeMethod : public Command {
public:
    ObjectRef targetObject;
    std::string methodName;
    float delay = 0;  // seconds; with a delay the block goes on at once and the call comes later

    static constexpr auto Fields() {
        return std::tuple{engine::Field("targetObject", &InvokeMethod::targetObject),
                          engine::Field("methodName", &InvokeMethod::methodName),
                          engine::Field("delay", &InvokeMethod::delay)};
    }

    std::string_view TypeName() const override { return "InvokeMethod"; }
    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.92f, 0.9f, 0.64f, 1}; }
    void Validate(CommandCheck& check) const override;

private:
    void CallNow() const;
};

}  // namespace flowchart
