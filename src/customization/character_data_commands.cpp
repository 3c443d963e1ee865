// Dressing the story character from the saved look.
#include "customization/character_data_commands.h"

#include <cmath>

#include <fmt/format.h>

#include "core/player_data_manager.h"
#include "customization/appearance_dressing.h"
#include "customization/character_new.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "flowchart/flowchart.h"
#include "flowchart/stage.h"
#include "flowchart/variable.h"
#include "story/layered_portrait_controller.h"

namespace game {

namespace {

// Puts the player's saved look onto story characters and discards stage portraits built from older
// sprites. Each dressing command reads the shared player data when it runs, then either hands a
// selection to the dressing helpers or looks up catalogue entries by position. Sprites are changed
// before the portrait object is removed, so that a rebuilt portrait picks up the new ones. A
// missing character, variable or entry skips the work concerned, and the story continues
// regardless.
PlayerDataManager& Manager() { return PlayerDataManager::_playerDataManager(); }

// Gives a pointer into the list itself, valid only while the list is not resized. A position
// outside the list gives null, so callers can test and use the entry in one condition.
template <class List>
const typename List::value_type* At(const List& list, int position) {
    if (position < 0 || position >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(position)];
}

// "<name> Change to: <cloth option>", or what is missing.
std::string DressSummary(const flowchart::Command& command, const flowchart::ObjectRef& character,
                         const flowchart::VariableRef& variable, bool sayNotEnough) {
    const flowchart::Variable* v = command.Lookup(variable);
    const auto* player = character.Get<CharacterNew>();
    if (!v || !player) return {};
    const int value = v->IntegerValue();
    // With three options, value 2 names the last one and value 3 lands here. The flag then chooses
    // between a message and the bare prefix with no option after it.
    if (value < 0 || value >= static_cast<int>(player->clothOptions.size()))
        return sayNotEnough ? "Not Enough Cloth options attached to the character" : player->nameText + " Change to: ";
    return player->nameText + " Change to: " + player->clothOptions[static_cast<std::size_t>(value)];
}

}  // namespace

bool RemovePortraitObject(const flowchart::ObjectRef& stage, const std::string& characterName) {
    auto* controller = stage.Get<PortraitControllerNewNew>();
    // An empty stage reference, or one to another type, falls back to the active stage. If that is
    // not this controller type either, the cast yields null and nothing is removed.
    if (!controller) controller = dynamic_cast<PortraitControllerNewNew*>(flowchart::Stage::GetActiveStage());
    if (!controller) return false;
    auto& prefabs = controller->CharacterPrefabs();
    for (auto it = prefabs.begin(); it != prefabs.end(); ++it) {
        engine::GameObject* object = it->Get();
        // Entries whose object no longer exists are passed over and stay in the list.
        if (object && object->name() == characterName) {
            // The object pointer was taken before this because erasing invalidates the iterator.
            // The loop must end here for the same reason, so only the first portrait of that name
            // is removed.
            prefabs.erase(it);
            controller->GetEngine().Destroy(*object);
            return true;
        }
    }
    return false;
}

void LoadCharacterDataOnChapterStart::OnEnter() {
    if (auto* player = playerCharacterNew.Get<CharacterNew>()) {
        const AppearanceSelection selection = AppearanceSelection::Of(Manager());
        // All four steps run whichever layers the character already has, unlike
        // LoadAndSetCharacterData, which checks them first.
        DressPortraits(*player, selection);
        DressHair(*player, selection);
        DressSkinTone(*player, selection);
        DressOutfit(*player, selection);
    } else {
        Diagnostic("no character to dress", "set playerCharacterNew to the player's story character");
    }
    Continue();
}

std::string LoadCharacterDataOnChapterStart::GetSummary() const {
    return playerCharacterNew.Empty() ? "Character is empty." : "Character reference is avliable in Game.";
}

void LoadAndSetCharacterData::OnEnter() {
    auto* player = character.Get<CharacterNew>();
    engine::log::Info(fmt::format("Loading the saved look onto {}", player ? player->nameText : character.name));
    if (player) {
        const AppearanceSelection selection = AppearanceSelection::Of(Manager());
        // A layer is dressed only if it already has a sprite. Hair needs both back and front, and
        // skin tone needs both face and body, so a character with back hair alone keeps it
        // unchanged.
        if (!player->HairBackImage().empty() && !player->HairFrontImage().empty()) DressHair(*player, selection);
        if (!player->ClothImage().empty()) DressOutfit(*player, selection);
        if (!player->FaceImage().empty() && !player->BodyImage().empty()) DressSkinTone(*player, selection);
    }
    // The lookup uses the base character type, so a story character without layers still has its
    // portrait removed even though nothing was dressed.
    if (auto* story = character.Get<flowchart::Character>()) RemovePortraitObject(stage, story->nameText);
    Continue();
}

std::string LoadAndSetCharacterData::GetSummary() const { return DressSummary(*this, character, newDressIndex, true); }

void SetAndSaveCharacterDress::OnEnter() {
    flowchart::Flowchart* chart = GetFlowchart();
    // A zero, negative, NaN or infinite delay changes the dress at once, as does having no
    // flowchart to schedule on.
    if (chart && delay > 0 && std::isfinite(delay)) {
        // The weak reference covers a command that is destroyed before the delay ends; the
        // callback then does nothing. The cast holds because the reference was made from this very
        // class.
        chart->Invoke([self = engine::Weak<flowchart::Command>(this)] {
            if (auto* c = static_cast<SetAndSaveCharacterDress*>(self.Get())) c->ChangeDress();
        }, delay);
    } else {
        ChangeDress();
    }
    Continue();
}

void SetAndSaveCharacterDress::ChangeDress() {
    flowchart::Variable* variable = Lookup(newDressIndex);
    // Without a variable the whole change is dropped, including hair, outfit and portrait removal.
    if (!variable) {
        engine::log::Info("No variable to save into");
        return;
    }
    // Set before the character is looked up, so the index is kept even when there is no character
    // to dress.
    variable->SetValue(dressIndex);
    auto* player = character.Get<CharacterNew>();
    if (!player) return;
    const PlayerCustomizationSO& looks = *Manager()._playerCustomizationData;
    // This one position serves both catalogues. With tone 2 selected, the third hair and the third
    // outfit are applied whatever dressIndex holds, and a catalogue of two entries leaves its
    // layer unchanged.
    const int p = looks._bodyToneSelectedIndex;
    if (const PlayerHairSO* hair = At(looks._playerHairSO, p)) {
        player->SetHairBackImage(hair->_backHairImage);
        player->SetHairFrontImage(hair->_frontHairImage);
    }
    if (const PlayerOutfitSO* outfit = At(looks._playerOutFitSo, p)) player->SetClothImage(outfit->_outfitImage);
    RemovePortraitObject(stage, player->nameText);
}

std::string SetAndSaveCharacterDress::GetSummary() const { return DressSummary(*this, character, newDressIndex, false); }

void LoadAndSetCharacterExpression::OnEnter() {
    auto* player = character.Get<flowchart::Character>();
    engine::log::Info(fmt::format("Refreshing the expression faces of {}", player ? player->nameText : character.name));
    if (player) {
        // Faces and portraits are matched by position: with five portraits and three faces,
        // entries 0 to 2 are replaced.
        const std::vector<std::string> faces = ExpressionFaces(*Manager()._playerCustomizationData);
        // In place: the list keeps its length; a tone with fewer faces leaves the rest as they are.
        for (std::size_t i = 0; i < player->portraits.size() && i < faces.size(); ++i) player->portraits[i] = faces[i];
    }
    Continue();
}

void AddClothToInventory::OnEnter() {
    // Saves what the manager holds at this moment, so a change meant to be kept has to be made
    // before this command runs.
    Manager().SavePlayerData();
    Continue();
}

void AddHairToInventory::OnEnter() {
    Manager().SavePlayerData();
    Continue();
}

}  // namespace game
