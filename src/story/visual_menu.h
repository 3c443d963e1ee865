// The picture-choice menu's story side: one option's record (description, price, the five picture
// layers, the block it leads to), the number of options shown, and the VisualMenu command that
// hands the options to the menu panel and leaves the story to the confirmed option's block.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/object_ref.h"
#include "flowchart/references.h"

namespace game {

/// How many options a visual menu shows: Option1 shows one, Option5 five.
enum class SelectOption { Option1 = 0, Option2 = 1, Option3 = 2, Option4 = 3, Option5 = 4, None = 5 };

/// A price written as a decimal whole number ("5"); nothing for any other text.
std::optional<int> ParsePremiumValue(std::string_view text);

struct VisualMenuData {
    std::string _choiceDesText;  // shown when the option is selected
    std::string _premiumValue;   // price in gems, decimal text
    std::string _clothsImage, _faceImage, _bodyImage, _frontHairImage, _backHairImage;  // sprite names
    bool _isPreminumChoice = false;
    flowchart::BlockRef _targetBlock;

    static constexpr auto Fields() {
        using R = VisualMenuData;
        return std::tuple{engine::Field("_choiceDesText", &R::_choiceDesText),
                          engine::Field("_premiumValue", &R::_premiumValue),
                          engine::Field("_clothsImage", &R::_clothsImage), engine::Field("_faceImage", &R::_faceImage),
                          engine::Field("_bodyImage", &R::_bodyImage),
                          engine::Field("_frontHairImage", &R::_frontHairImage),
                          engine::Field("_backHairImage", &R::_backHairImage),
                          engine::Field("_isPreminumChoice", &R::_isPreminumChoice),
                          engine::Field("_targetBlock", &R::_targetBlock)};
    }
};

class VisualMenu : public flowchart::Command {
public:
    SelectOption _optionSelect = SelectOption::Option1;
    std::string _commonText;         // the question above the options
    bool _isPreminumChoice = false;  // not read
    std::vector<VisualMenuData> _visualMenuOption;
    flowchart::ObjectRef visualMenuController;

    static constexpr auto Fields() {
        using C = VisualMenu;
        return std::tuple{engine::Field("_optionSelect", &C::_optionSelect), engine::Field("_commonText", &C::_commonText),
                          engine::Field("_isPreminumChoice", &C::_isPreminumChoice),
                          engine::Field("_visualMenuOption", &C::_visualMenuOption),
                          engine::Field("visualMenuController", &C::visualMenuController)};
    }

    std::string_view TypeName() const override { return "VisualMenu"; }
    /// Hands the options to the panel and waits; the block is stopped once the options show.
    void OnEnter() override;
    void OnEnable() override;
    void OnDisable() override { commandExecute_.Disconnect(); }
    void OnDestroy() override { commandExecute_.Disconnect(); }

    /// "MENU." + the flowchart's localisation id + "." + the item id.
    std::string GetStringId() const;
    std::string GetSummary() const override { return _commonText; }
    engine::Color GetButtonColor() const override { return {184 / 255.f, 210 / 255.f, 235 / 255.f, 1}; }
    void GetConnectedBlocks(std::vector<flowchart::Block*>& out) const override;
    void Validate(flowchart::CommandCheck& check) const override;

private:
    engine::Connection commandExecute_;
};

}  // namespace game

template <>
struct engine::json::EnumNames<game::SelectOption> {
    static constexpr std::pair<game::SelectOption, std::string_view> values[] = {
        {game::SelectOption::Option1, "Option1"}, {game::SelectOption::Option2, "Option2"},
        {game::SelectOption::Option3, "Option3"}, {game::SelectOption::Option4, "Option4"},
        {game::SelectOption::Option5, "Option5"}, {game::SelectOption::None, "None"},
    };
};
