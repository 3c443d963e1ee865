// The game's menu command, registered under "Menu": one option of the game's menu dialogue,
// styled like a template button, optionally premium with a price in gems.
#pragma once

#include <string_view>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/menu.h"
#include "flowchart/object_ref.h"

namespace game {

class MenuNew : public flowchart::Menu {
public:
    flowchart::ObjectRef artButton;  // the button whose look the option copies; none: the button's own
    bool isPremium = false;
    int premiumValue = 0;            // the price in gems (0 for an ordinary option)

    static constexpr auto Fields() {
        return std::tuple_cat(flowchart::Menu::Fields(),
                              std::tuple{engine::Field("artButton", &MenuNew::artButton),
                                         engine::Field("isPremium", &MenuNew::isPremium),
                                         engine::Field("premiumValue", &MenuNew::premiumValue)});
    }

    std::string_view TypeName() const override { return "Menu"; }
    std::string GetSummary() const override;
    void Validate(flowchart::CommandCheck& check) const override;

protected:
    /// A MenuDialogNew gets the template, the premium flag and the price; another menu dialogue
    /// gets the runtime's option.
    void AddToMenu(flowchart::MenuDialog& menu, const std::string& shownText, bool hidden) override;
};

}  // namespace game
