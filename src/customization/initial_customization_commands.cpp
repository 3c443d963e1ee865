// Showing the first customisation's panels from the story, and the reconfirm answer.
#include "customization/initial_customization_commands.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "customization/character_new.h"
#include "customization/initial_customization.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "flowchart/block.h"
#include "flowchart/flowchart.h"
#include "flowchart/stage.h"
#include "flowchart/variable.h"

namespace game {

// ---- panel commands ----

CustomizationBrowsePanel* SetPlayerBodyTone::Panel() const {
    // When this comes out null, OnEnter reports it and moves on, rather than waiting for a panel
    // that cannot appear.
    return _bodyToneHandler.Get<CharacterCustomizationBodyToneUIHandler>();
}
CustomizationBrowsePanel* SetPlayerHair::Panel() const {
    return _hairCustomizationHandler.Get<CharacterCustomizationHairsUIHandler>();
}
CustomizationBrowsePanel* SetPlayerOutfit::Panel() const {
    return _outFitHandler.Get<CharacterCustomizationOutfitUIHandler>();
}

// Sets everything up and then returns without continuing: the story stays at this command until
// OnButtonClicked moves it on.
void CustomizationPanelCommand::OnEnter() {
    CustomizationBrowsePanel* panel = Panel();
    engine::GameObject* parent = Parent();
    if (!panel || !parent) {
        Diagnostic("the panel or its parent object is missing", "set the command's panel and parent to the scene's");
        // Nothing could be pressed without a panel, so the story skips this step instead of
        // stalling.
        Continue();
        return;
    }
    panel->Show();
    // The panel's Choose methods dress this character and pass this stage to their listeners, so
    // both are handed over before the player can confirm.
    panel->SetPlayer(character.Get<CharacterNew>());
    panel->SetStage(stage.Get<flowchart::Stage>());
    animator = parent->GetComponent<engine::Animator>();
    if (auto* a = animator.Get()) a->SetTrigger("Down");
    btn = parent->GetComponentInChildren<engine::Button>(true);
    // Stays set while the panel is open; OnButtonClicked clears it.
    if (GameManager* manager = GameManager::GameManager_()) manager->isAnyUIEnableOverGame = true;
    if (auto* b = btn.Get()) {
        // Removing first keeps a single listener when the story enters this command again, so one
        // press gives one call.
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnButtonClicked(); });
    } else {
        Diagnostic("no button under the panel's parent", "put the panel's confirm button under its parent");
    }
}

// Only slides the panel's parent away and moves the story on. Storing the choice is the work of
// the panel's own Choose method.
void CustomizationPanelCommand::OnButtonClicked() {
    if (!IsExecuting()) return;
    if (auto* a = animator.Get()) a->SetTrigger("Up");
    // Cleared before Continue, because the next command may be another panel command that sets the
    // flag for itself.
    if (GameManager* manager = GameManager::GameManager_()) manager->isAnyUIEnableOverGame = false;
    Continue();
}

void CustomizationPanelCommand::OnExit() {
    if (auto* b = btn.Get()) b->onClick.Remove(this);
}

std::string CustomizationPanelCommand::GetSummary() const {
    const flowchart::Variable* variable = Lookup(stringVariable);
    return variable ? variable->StringValue() : std::string();
}

void CustomizationPanelCommand::Validate(flowchart::CommandCheck& check) const {
    if (!Panel() && !Parent()) check.Error("", "the command needs its panel and the panel's parent object");
}

// ---- reconfirm ----

void CharacterCustomizationReconfirm::OnEnter() {
    flowchart::Flowchart* chart = GetFlowchart();
    _characterCustomizationReconfirmUI =
        chart ? chart->GetEngine().FindObjectOfType<CharacterCustomizationReconfirmUI>(true) : nullptr;
    if (auto* panel = _characterCustomizationReconfirmUI.Get()) panel->Show();
    // Subscribed before the block checks below, so an answer is heard even when this command moves
    // on at once.
    answer_ = CharacterCustomizationReconfirmUI::onCharacterCustomization.Subscribe([this](bool isConfirm) {
        OnAnswer(isConfirm);
    });

    flowchart::Block* start = Lookup(_startOfCustomizationConfrim);
    flowchart::Block* end = Lookup(_endOfCustomizationConfrim);
    flowchart::Block* own = ParentBlock();
    // A command that sits in its own start or end block does not wait for the answer. The test for
    // a null own block matters: an unset start or end is null too and would otherwise match it.
    if (own && (own == start || own == end)) {
        Continue(0);
        return;
    }
    // Neither branch continues. The command waits here, and OnAnswer starts the block that
    // follows.
    if (start && end) engine::log::Info("Reconfrim ui show here");
    else engine::log::Warning("Reconfirm Target and Previous Block can't be null.");
}

void CharacterCustomizationReconfirm::OnAnswer(bool isConfirm) {
    flowchart::Block* target = Lookup(isConfirm ? _endOfCustomizationConfrim : _startOfCustomizationConfrim);
    flowchart::Flowchart* chart = GetFlowchart();
    // Without a block to go to, the answer is dropped before the current block is stopped.
    if (!target || !chart) return;
    // The story goes on in the started block. This block ends first, so that a start block that
    // comes back to this command can run it again.
    if (IsExecuting()) StopParentBlock();
    chart->ExecuteBlock(*target);
}

std::string CharacterCustomizationReconfirm::GetSummary() const {
    const flowchart::Block* start = Lookup(_startOfCustomizationConfrim);
    const flowchart::Block* end = Lookup(_endOfCustomizationConfrim);
    // Both blocks have to be set for a summary, although only the end block is named in it.
    if (!start || !end) return "<None>";
    return end->Name();
}

// Appends to the list without clearing it, start before end, and leaves out a block that is not
// set.
void CharacterCustomizationReconfirm::GetConnectedBlocks(std::vector<flowchart::Block*>& out) const {
    if (flowchart::Block* start = Lookup(_startOfCustomizationConfrim)) out.push_back(start);
    if (flowchart::Block* end = Lookup(_endOfCustomizationConfrim)) out.push_back(end);
}

}  // namespace game
