// Owns the game's portrait command PortraitNew (a runtime portrait request with the settings of a
// layered portrait, and the player's own face sprites) and the registry entries of the game's
// portrait commands. PortraitNew also takes the runtime's "Portrait" name: its fields are a superset.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command_registry.h"
#include "flowchart/object_ref.h"
#include "flowchart/portrait_command.h"

namespace game {

class CharacterNew;

/// The scene object whose CharacterNew stands for the player.
inline constexpr const char* kPlayerObject = "Player";

class PortraitNew : public flowchart::Portrait {
public:
    std::string background;  // sprite name; "" keeps the character's own background
    float scaleDelta = 0.1f;
    float faceChangeDelay = 0.9f;
    float expressionChangeDelay = 0.3f;
    float faceMorphDuration = 0.2f;
    flowchart::ObjectRef characterNew;  // none: the CharacterNew of the scene object "Player"

    static constexpr auto Fields() {
        return std::tuple_cat(flowchart::Portrait::Fields(),
                              std::tuple{engine::Field("background", &PortraitNew::background),
                                         engine::Field("scaleDelta", &PortraitNew::scaleDelta),
                                         engine::Field("faceChangeDelay", &PortraitNew::faceChangeDelay),
                                         engine::Field("expressionChangeDelay", &PortraitNew::expressionChangeDelay),
                                         engine::Field("faceMorphDuration", &PortraitNew::faceMorphDuration),
                                         engine::Field("characterNew", &PortraitNew::characterNew)});
    }

    std::string_view TypeName() const override { return "PortraitNew"; }
    /// Runs the layered request on the stage; the block goes on when the stage says it is done.
    void OnEnter() override;

protected:
    std::shared_ptr<flowchart::PortraitOptions> MakeOptions(flowchart::Stage& stage) const override;

private:
    CharacterNew* PlayerCharacter() const;
};

/// The expression a face sprite shows, as its name says it: the part after the last '_'
/// ("face_tone2_happy" -> "happy"). Sprite names are unique, so the player's faces of every skin
/// tone are matched by this part.
std::string_view ExpressionName(std::string_view sprite);

/// Registers PortraitNew (also as "Portrait"), CustomPotrait and DestroyPlayer.
void RegisterPortraitCommands(flowchart::CommandRegistry& registry);

}  // namespace game
