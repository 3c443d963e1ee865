// The game's portrait command and its registry entries.
#include "story/portrait_commands.h"

#include "customization/character_builder_commands.h"
#include "customization/character_new.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "flowchart/character.h"
#include "flowchart/flowchart.h"
#include "flowchart/stage.h"
#include "story/layered_portrait_controller.h"

namespace game {

// Turns a portrait command into a request for the stage and lets the stage decide when the block
// goes on. OnEnter finds the stage, MakeOptions fills the runtime's options plus the layered
// settings, and the continuation travels with them. For the player's own character, MakeOptions
// swaps the authored face for one of the player's faces with the same expression, using
// ExpressionName on both sides. A sprite name without an underscore is its own expression.
std::string_view ExpressionName(std::string_view sprite) {
    const auto underscore = sprite.rfind('_');
    return underscore == std::string_view::npos ? sprite : sprite.substr(underscore + 1);
}

CharacterNew* PortraitNew::PlayerCharacter() const {
    // An explicit reference wins; the search by name needs a flowchart, an active scene and the
    // object, and a gap at any step gives null, which leaves the authored face in use.
    if (auto* named = characterNew.Get<CharacterNew>()) return named;
    const flowchart::Flowchart* chart = GetFlowchart();
    engine::Scene* scene = chart ? chart->GetEngine().Scenes().ActiveScene() : nullptr;
    engine::GameObject* player = scene ? scene->FindDeep(kPlayerObject) : nullptr;
    return player ? player->GetComponent<CharacterNew>() : nullptr;
}

std::shared_ptr<flowchart::PortraitOptions> PortraitNew::MakeOptions(flowchart::Stage& onStage) const {
    auto options = std::make_shared<PortraitOptionsNew>();
    FillOptions(*options, onStage);
    options->scaleDelta = scaleDelta;
    options->faceChangeDelay = faceChangeDelay;
    options->expressionChangeDelay = expressionChangeDelay;
    options->faceMorphDuration = faceMorphDuration;
    options->backgroundSprite = background;

    // The player wears the faces of the chosen skin tone: a face authored in any tone shows the
    // same expression in the player's own.
    CharacterNew* player = PlayerCharacter();
    const flowchart::Character* who = character.Get<flowchart::Character>();
    if (player && who && who->gameObject().name() == kPlayerObject && display == flowchart::DisplayType::Show &&
        !portrait.empty()) {
        // With "face_tone2_happy" authored, a player face "face_tone5_Happy" matches because case
        // is ignored. The loop does not stop at a match, so the last one in the list is used; with
        // no match the authored portrait stays.
        for (const std::string& face : player->portraits)
            if (flowchart::EqualsIgnoringCase(ExpressionName(face), ExpressionName(portrait))) options->portrait = face;
    }
    return options;
}

void PortraitNew::OnEnter() {
    flowchart::Stage* target = FindStage();
    // Nothing would ever call the continuation in these cases, so the command continues by itself.
    if (!target || display == flowchart::DisplayType::None) {
        Continue();
        return;
    }
    target->RunPortraitCommand(MakeOptions(*target), ContinueCallback());
}

void RegisterPortraitCommands(flowchart::CommandRegistry& registry) {
    registry.RegisterCommand<PortraitNew>("PortraitNew");
    // Chapters written for the runtime's command play on the layered stage unchanged.
    registry.RegisterCommand<PortraitNew>("Portrait");
    registry.RegisterCommand<CustomPotrait>("CustomPotrait");
    registry.RegisterCommand<DestroyPlayer>("DestroyPlayer");
}

}  // namespace game
