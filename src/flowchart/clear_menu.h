// Owns the ClearMenu command: takes every option off a menu dialogue.
#pragma once

#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/object_ref.h"

namespace flowchart {

class ClearMenu : public Command {
public:
    ObjectRef menuDialog;  // none: the active menu dialogue

    static constexpr auto Fields() { return std::tuple{engine::Field("menuDialog", &ClearMenu::menuDialog)}; }

    std::string_view TypeName() const override { return "ClearMenu"; }
    void OnEnter() override;
    std::string GetSummary() const override { return menuDialog.Empty() ? "Active menu" : menuDialog.name; }
    engine::Color GetButtonColor() const override { return {0.95f, 0.72f, 0.65f, 1}; }
};

}  // namespace flowchart
