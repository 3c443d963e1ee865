// Moving a name between a variable, a character and its portrait object.
#include "story/player_name_commands.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "flowchart/character.h"
#include "flowchart/flowchart.h"
#include "flowchart/stage.h"
#include "flowchart/substitution.h"
#include "flowchart/variable.h"
#include "story/layered_portrait_controller.h"

namespace game {

namespace {

// Runs `step` on the command after `delay` seconds, or at once without a delay; a command
// destroyed meanwhile runs nothing.
template <class C>
void AfterDelay(C& command, float delay) {
    flowchart::Flowchart* chart = command.GetFlowchart();
    if (!chart || !(delay > 0) || !std::isfinite(delay)) {
        command.DelayedInit();
        return;
    }
    chart->Invoke([self = engine::Weak<flowchart::Command>(&command)] {
        if (auto* c = static_cast<C*>(self.Get())) c->DelayedInit();
    }, delay);
}

void Rename(const flowchart::ObjectRef& stage, const flowchart::ObjectRef& character, const std::string& name) {
    auto* story = character.Get<flowchart::Character>();
    if (!story) return;
    const std::string shown = SpeakerName(name);
    RenamePortraitObject(stage, story->nameText, shown);
    story->nameText = shown;
}

}  // namespace

std::string SpeakerName(std::string_view value) { return flowchart::EscapeLiteral(value); }

void RenamePortraitObject(const flowchart::ObjectRef& stage, const std::string& oldName, const std::string& newName) {
    auto* controller = stage.Get<PortraitControllerNewNew>();
    if (!controller) controller = dynamic_cast<PortraitControllerNewNew*>(flowchart::Stage::GetActiveStage());
    if (!controller) return;
    for (const auto& entry : controller->CharacterPrefabs()) {
        engine::GameObject* object = entry.Get();
        if (object && object->name() == oldName) {
            object->SetName(newName);
            return;
        }
    }
}

std::string NameChangeSummary(const flowchart::ObjectRef& character, const flowchart::Command& command,
                              const flowchart::VariableRef& variable) {
    const flowchart::Variable* v = command.Lookup(variable);
    const auto* story = character.Get<flowchart::Character>();
    if (!v || !story) return {};
    return story->nameText + " Change to: " + v->StringValue();
}

void SetCharacterName::OnEnter() {
    AfterDelay(*this, delay);
    Continue();
}

void SetCharacterName::DelayedInit() {
    const flowchart::Variable* variable = Lookup(stringVariable);
    if (!variable) return;
    Rename(stage, character, variable->StringValue());
}

void SetAndSaveCharacterName::OnEnter() {
    AfterDelay(*this, delay);
    Continue();
}

void SetAndSaveCharacterName::DelayedInit() {
    flowchart::Variable* variable = Lookup(stringVariable);
    if (!variable) {
        engine::log::Info("No variable to save into");
        return;
    }
    variable->SetValue(newName);
    Rename(stage, character, variable->StringValue());
}

void LoadAndSetCharacterName::OnEnter() {
    const flowchart::Variable* variable = Lookup(stringVariable);
    if (!variable) {
        engine::log::Info("No variable to load from");
    } else if (auto* story = character.Get<flowchart::Character>(); story && !variable->StringValue().empty()) {
        // A book save without a name yet keeps the content's name rather than a blank name plate.
        story->nameText = SpeakerName(variable->StringValue());
    }
    // Goes on even without a variable: the chapter keeps the content's name rather than halting.
    Continue();
}

}  // namespace game
