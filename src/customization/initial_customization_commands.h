// The story commands of the first customisation: one per panel (skin tone, hair, outfit), each
// showing its panel over the story and waiting for the panel's button, and the reconfirm command
// that hands the story to the end block on a confirm or back to the start block to begin again.
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "engine/event.h"
#include "engine/json_record.h"
#include "engine/object.h"
#include "flowchart/command.h"
#include "flowchart/object_ref.h"
#include "flowchart/references.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace game {

class CustomizationBrowsePanel;
class CharacterCustomizationReconfirmUI;

/// Shows a panel, slides its parent down, and waits for the first button under the parent.
class CustomizationPanelCommand : public flowchart::Command {
public:
    flowchart::ObjectRef character;
    flowchart::ObjectRef stage;
    flowchart::StringVariableRef stringVariable;  // shown in the summary only
    engine::Weak<engine::Button> btn;             // found when the command runs
    engine::Weak<engine::Animator> animator;      // found when the command runs

    void OnEnter() override;
    /// Drops the button listener, so a later press of the button cannot move a finished command.
    void OnExit() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.5f, 0.9f, 0.9f, 1}; }
    void Validate(flowchart::CommandCheck& check) const override;

protected:
    virtual CustomizationBrowsePanel* Panel() const = 0;
    virtual engine::GameObject* Parent() const = 0;

private:
    void OnButtonClicked();
};

class SetPlayerBodyTone final : public CustomizationPanelCommand {
public:
    flowchart::ObjectRef _bodyToneHandler;
    flowchart::ObjectRef _bodyToneParent;

    static constexpr auto Fields() {
        using C = SetPlayerBodyTone;
        return std::tuple{engine::Field("character", &C::character), engine::Field("stage", &C::stage),
                          engine::Field("stringVariable", &C::stringVariable),
                          engine::Field("_bodyToneHandler", &C::_bodyToneHandler),
                          engine::Field("_bodyToneParent", &C::_bodyToneParent)};
    }
    std::string_view TypeName() const override { return "SetPlayerBodyTone"; }

protected:
    CustomizationBrowsePanel* Panel() const override;
    engine::GameObject* Parent() const override { return _bodyToneParent.GetGameObject(); }
};

class SetPlayerHair final : public CustomizationPanelCommand {
public:
    flowchart::ObjectRef _hairCustomizationHandler;
    flowchart::ObjectRef _hairParent;

    static constexpr auto Fields() {
        using C = SetPlayerHair;
        return std::tuple{engine::Field("character", &C::character), engine::Field("stage", &C::stage),
                          engine::Field("stringVariable", &C::stringVariable),
                          engine::Field("_hairCustomizationHandler", &C::_hairCustomizationHandler),
                          engine::Field("_hairParent", &C::_hairParent)};
    }
    std::string_view TypeName() const override { return "SetPlayerHair"; }

protected:
    CustomizationBrowsePanel* Panel() const override;
    engine::GameObject* Parent() const override { return _hairParent.GetGameObject(); }
};

class SetPlayerOutfit final : public CustomizationPanelCommand {
public:
    flowchart::ObjectRef _outFitHandler;
    flowchart::ObjectRef _outFitParent;

    static constexpr auto Fields() {
        using C = SetPlayerOutfit;
        return std::tuple{engine::Field("character", &C::character), engine::Field("stage", &C::stage),
                          engine::Field("stringVariable", &C::stringVariable),
                          engine::Field("_outFitHandler", &C::_outFitHandler),
                          engine::Field("_outFitParent", &C::_outFitParent)};
    }
    std::string_view TypeName() const override { return "SetPlayerOutfit"; }

protected:
    CustomizationBrowsePanel* Panel() const override;
    engine::GameObject* Parent() const override { return _outFitParent.GetGameObject(); }
};

class CharacterCustomizationReconfirm final : public flowchart::Command {
public:
    flowchart::ObjectRef targetFlowchart;  // not read
    flowchart::BlockRef _startOfCustomizationConfrim;  // run when the player starts again
    flowchart::BlockRef _endOfCustomizationConfrim;    // run when the player confirms
    std::string startLabel;                            // not read
    engine::Weak<CharacterCustomizationReconfirmUI> _characterCustomizationReconfirmUI;  // found when run

    static constexpr auto Fields() {
        using C = CharacterCustomizationReconfirm;
        return std::tuple{engine::Field("targetFlowchart", &C::targetFlowchart),
                          engine::Field("_startOfCustomizationConfrim", &C::_startOfCustomizationConfrim),
                          engine::Field("_endOfCustomizationConfrim", &C::_endOfCustomizationConfrim),
                          engine::Field("startLabel", &C::startLabel)};
    }
    std::string_view TypeName() const override { return "CharacterCustomizationReconfirm"; }
    void OnEnter() override;
    void OnDisable() override { answer_.Disconnect(); }
    /// The panel's answer: the end block on a confirm, the start block to begin again.
    void OnAnswer(bool isConfirm);
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.7f, 0.89f, 0.89f, 0.5f}; }
    void GetConnectedBlocks(std::vector<flowchart::Block*>& out) const override;

private:
    engine::Connection answer_;
};

}  // namespace game
