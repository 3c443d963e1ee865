// Owns the Menu command: one option of the menu dialogue, leading to a block. A game's menu
// command derives from it and adds the option its own way (AddToMenu).
#pragma once

#include <string>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/localizable.h"
#include "flowchart/object_ref.h"
#include "flowchart/references.h"

namespace flowchart {

class MenuDialog;

class Menu : public Command, public ILocalizable {
public:
    std::string text;
    std::string description;
    BlockRef targetBlock;
    bool hideIfVisited = false;  // hidden once the target block has run
    bool interactable = true;
    ObjectRef setMenuDialog;     // the menu to use; none: the active one
    bool hideThisOption = false;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("text", &Menu::text),
                          engine::Field("description", &Menu::description),
                          engine::Field("targetBlock", &Menu::targetBlock),
                          engine::Field("hideIfVisited", &Menu::hideIfVisited),
                          engine::Field("interactable", &Menu::interactable),
                          engine::Field("setMenuDialog", &Menu::setMenuDialog),
                          engine::Field("hideThisOption", &Menu::hideThisOption)};
    }

    std::string_view TypeName() const override { return "Menu"; }
    /// Adds the option (hidden when visited and asked so) and goes on at once.
    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.95f, 0.72f, 0.65f, 1}; }
    void GetConnectedBlocks(std::vector<Block*>& out) const override;

    std::string GetStandardText() const override { return text; }
    void SetStandardText(std::string value) override { text = std::move(value); }
    std::string GetDescription() const override { return description; }
    std::string GetStringId() const override;
    /// Shows the menu the option was put on closed when no further option of it will come.
    void OnExit() override;

protected:
    /// Puts the option on the menu; `shownText` has its variables substituted.
    virtual void AddToMenu(MenuDialog& menu, const std::string& shownText, bool hidden);
    bool IsHidden() const;

private:
    // This command runs in its block's run, which goes on to the next command when it is done.
    bool RunGoesOn() const;
    // The next command is an option for the same menu dialogue.
    bool OptionFollows(const MenuDialog& menu) const;
};

}  // namespace flowchart
