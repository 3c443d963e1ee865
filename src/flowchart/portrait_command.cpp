// Owns turning a Portrait command into a request for its stage.
#include "flowchart/portrait_command.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "flowchart/character.h"
#include "flowchart/flowchart.h"
#include "flowchart/stage.h"

namespace flowchart {

// Tries three sources in order: the stage the command names, the active stage, then a search of
// the engine's objects. A reference that yields no Stage falls through to the next source. The
// result is null when there is no flowchart or the search finds nothing.
Stage* Portrait::FindStage() const {
    if (auto* named = stage.Get<Stage>()) return named;
    if (Stage* active = Stage::GetActiveStage()) return active;
    const Flowchart* flowchart = GetFlowchart();
    return flowchart ? flowchart->GetEngine().FindObjectOfType<Stage>() : nullptr;
}

// Leaves `onComplete` untouched, because OnEnter hands the completion over separately. Position
// names are looked up on `onStage`, so the options must go to that same stage.
void Portrait::FillOptions(PortraitOptions& options, Stage& onStage) const {
    Character* who = character.Get<Character>();
    options.character = who;
    options.replacedCharacter = replacedCharacter.Get<Character>();
    options.portrait = who ? who->GetPortrait(portrait) : std::string();
    // A name the character does not resolve is passed on as written; if that is empty too, the
    // request keeps the current portrait.
    if (options.portrait.empty()) options.portrait = portrait;
    options.display = display;
    options.offset = offset;
    options.fromPosition = onStage.GetPosition(fromPosition);
    options.toPosition = onStage.GetPosition(toPosition);
    options.facing = facing;
    options.useDefaultSettings = useDefaultSettings;
    options.fadeDuration = fadeDuration;
    options.moveDuration = moveDuration;
    options.shiftOffset = shiftOffset;
    options.move = move;
    options.shiftIntoPlace = shiftIntoPlace;
    options.waitUntilFinished = waitUntilFinished;
}

std::shared_ptr<PortraitOptions> Portrait::MakeOptions(Stage& onStage) const {
    auto options = std::make_shared<PortraitOptions>();
    FillOptions(*options, onStage);
    return options;
}

void Portrait::OnEnter() {
    Stage* target = FindStage();
    // No request is made here, so nothing else would call the continuation and the block would
    // stop at this command.
    if (!target || display == DisplayType::None) {
        Continue();
        return;
    }
    target->RunPortraitCommand(MakeOptions(*target), ContinueCallback());
}

std::string Portrait::GetSummary() const {
    if (display == DisplayType::None) return "Error: No display selected";
    if (character.Empty()) return "Error: No character selected";
    return fmt::format("{} \"{}\"", engine::json::EnumToName(display), character.name);
}

// Only a replace uses a second character, so an empty `replacedCharacter` is accepted for the
// other displays.
void Portrait::Validate(CommandCheck& check) const {
    if (display == DisplayType::Replace && replacedCharacter.Empty())
        check.Error("replacedCharacter", "a replace needs the character it replaces");
}

}  // namespace flowchart
