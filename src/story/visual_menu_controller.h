// The picture-choice menu panel: lays up to five options out as pictures of the player's
// character, shows the tapped option's description and price, and on confirmation pays a
// premium option in gems and starts the option's block. With too few gems it stays open.
#pragma once

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "story/visual_menu.h"
#include "ui/ui_base_handler.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

/// The images of one option slot.
struct VisualChoiceUI {
    engine::Weak<engine::Image> _backgroundImg, _frontHairImg, _backHairImg, _faceImg, _bodyImg, _clothImg;
};

/// One layout: the slots of the group that shows n options.
struct OptionsUIReferences {
    std::string _choiceType;  // not read
    std::vector<VisualChoiceUI> _visualChoiceUI;
};

class VisualMenuController final : public UIBaseHandler {
public:
    // Subscribed by the layered portraits; the menu does not raise it.
    static inline engine::StaticEvent<const VisualMenuData&> onVisualChoiceSelected;
    // Raised when the options are shown; the visual menu commands stop their blocks.
    static inline engine::StaticEvent<> onCommandExecute;

    int selectedChoiceIndex = -1;  // the option count while laying out; the tapped option after a tap
    engine::Weak<engine::GameObject> optionsParent;
    std::string commonString;
    engine::Weak<engine::Text> commonText;
    std::string NormalBackgroud, PremiumBackgroud;              // option slot backgrounds
    std::string NormalButtonBackgroud, PremiumButtonBackgroud;  // backgrounds of the final selection
    engine::Weak<engine::GameObject> gemIcon;
    engine::Weak<engine::GameObject> finalSelection;
    engine::Weak<engine::Text> selectedChoiceText;
    engine::Weak<engine::Text> gemText;       // the player's gems
    engine::Weak<engine::Text> gemValueText;  // the selected option's price
    std::vector<VisualMenuData> options;
    engine::Weak<engine::GameObject> _optionGrounp1Parent, _optionGrounp2Parent, _optionGrounp3Parent,
        _optionGrounp4Parent, _optionGrounp5Parent;
    std::vector<OptionsUIReferences> _optionsUIReferences;  // entry n - 1 lays out n options
    int gemValue = 0;
    /// The id of the visual menu command that opened the panel: with an option's place it names
    /// the choice in the chapter's paid choices. -1 when the panel was opened without a command.
    int choiceCommandId = -1;
    /// The block of that command: a record written before choices were known by their command's
    /// id named them by this block, the option's place and its description, and still counts.
    std::string choiceBlockName;

    /// Opens the panel with `option`, shown in the layout for `opetionSelect`.
    void AddOption(SelectOption opetionSelect, const std::string& commonText, const std::vector<VisualMenuData>& option);
    void ShowOptions();
    void OptionsUIRefresh(int index);
    /// Tells the visual menu commands that the options are up and hides the layered portraits.
    void DisableCommand();
    /// Option button `i` was tapped.
    void OptionSelected(int i);
    /// The confirm button.
    void FinalSelectionCompelted();

    void EnterState() override;
    void ExitState() override;
    std::string TypeName() const override { return "VisualMenuController"; }

private:
    std::string ChoiceId(int option) const;
    std::string EarlierChoiceId(int option) const;
    /// Option `option` costs gems now: premium, and not paid for earlier in this run of the chapter.
    bool Priced(int option) const;
};

/// Grows an option button while it is the selected one.
class VisualMenuButtonController final : public engine::Component {
public:
    float finalScale = 1.3f;

    void ButtonClick();
    void ButtonDisselect();
    std::string TypeName() const override { return "VisualMenuButtonController"; }
};

}  // namespace game
