// Asking for the player's name.
#include "story/player_name_entry.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "customization/initial_customization_look.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "flowchart/character.h"
#include "flowchart/variable.h"
#include "story/player_name_commands.h"

namespace game {

// Spaces around a typed name are not part of it, and a name of spaces alone is no name: it would
// leave the name plate blank and a gap in every line that speaks it.
std::string TrimmedName(std::string_view typed) {
    // Only these six ASCII characters count as white space; any other blank, such as a no-break
    // space, stays part of the name.
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const std::size_t first = typed.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    // The last non-space character must exist here, since the first one was found. For "  Ann "
    // first is 2 and the last is 4, so 4 - 2 + 1 = 3 characters are kept.
    return std::string(typed.substr(first, typed.find_last_not_of(kSpace) - first + 1));
}

void GetCharacterName::OnEnter() {
    engine::GameObject* panel = inputParent.GetGameObject();
    // Without a panel there is nothing to type into, so the command goes on at once and the
    // variable, character and progress records keep the names they had.
    if (!panel) {
        Diagnostic("no entry panel", "set inputParent to the name panel of the scene");
        Continue();
        return;
    }
    panel->SetActive(true);
    animator = panel->GetComponent<engine::Animator>();

    const LookSprites look = CurrentLook(PlayerDataManager::_playerDataManager());
    ShowSprite(_backHairImage.Get<engine::Image>(), look.backHair);
    ShowSprite(_frontHairImage.Get<engine::Image>(), look.frontHair);
    ShowSprite(_faceImage.Get<engine::Image>(), look.face);
    ShowSprite(_lowerBodyImage.Get<engine::Image>(), look.body);
    ShowSprite(_outfitImage.Get<engine::Image>(), look.outfit);
    if (auto* a = animator.Get()) a->SetTrigger("In");

    btn = panel->GetComponentInChildren<engine::Button>(true);
    inputField = panel->GetComponentInChildren<engine::InputField>(true);
    // The handlers capture this command and are registered under it, which is the key OnExit uses
    // to take them off again.
    if (auto* b = btn.Get()) b->onClick.Add(this, [this] { BtnClickListener(); });
    if (auto* field = inputField.Get()) {
        field->onEndEdit.Add(this, [this](std::string s) { OnEndEditListener(s); });
        field->ActivateInputField();
    } else {
        Diagnostic("the name panel has no text input", "put an InputField under inputParent");
    }
}

// The button and input belong to the scene and may be gone by now, so each weak reference is
// checked before its handler is removed.
void GetCharacterName::OnExit() {
    if (auto* b = btn.Get()) b->onClick.Remove(this);
    if (auto* field = inputField.Get()) field->onEndEdit.Remove(this);
}

// Each of the three destinations is optional by itself: a missing variable, character or manager
// is skipped and the others still get the name. The variable and the progress records hold the
// trimmed text, while the character shows what SpeakerName makes of it.
void GetCharacterName::TakeName(const std::string& name) {
    if (flowchart::Variable* variable = Lookup(stringVariable)) variable->SetValue(name);
    if (auto* story = character.Get<flowchart::Character>()) story->nameText = SpeakerName(name);
    // Kept in the progress records on both ways of accepting the name, so a name accepted by
    // closing the keyboard is not lost from the progress file.
    if (GameManager* manager = GameManager::GameManager_()) manager->SetPlayerName(name);
}

void GetCharacterName::BtnClickListener() {
    const engine::InputField* field = inputField.Get();
    // The button and the end of editing can both report the same name, so each handler ignores
    // calls that arrive while the command is not executing.
    if (!IsExecuting() || !field) return;
    const std::string name = TrimmedName(field->text);
    // A blank entry neither stores anything nor continues, so the panel stays up for another try.
    if (name.empty()) return;
    TakeName(name);
    Continue();
}

void GetCharacterName::OnEndEditListener(const std::string& s) {
    if (!IsExecuting()) return;
    const std::string name = TrimmedName(s);
    if (name.empty()) return;
    TakeName(name);
    // This trigger belongs to the end-of-editing path; BtnClickListener continues without firing
    // it.
    if (auto* a = animator.Get()) a->SetTrigger("Out");
    Continue();
}

std::string GetCharacterName::GetSummary() const {
    const flowchart::Variable* variable = Lookup(stringVariable);
    return variable ? variable->StringValue() : std::string();
}

// Only references the command cannot do its work without are errors. The character may be left
// unset because TakeName skips it, and a panel without a text input is reported when the command
// runs.
void GetCharacterName::Validate(flowchart::CommandCheck& check) const {
    if (inputParent.Empty()) check.Error("inputParent", "GetCharacterName needs the name panel");
    if (stringVariable.Empty()) check.Error("stringVariable", "GetCharacterName needs a text variable for the name");
}

}  // namespace game
