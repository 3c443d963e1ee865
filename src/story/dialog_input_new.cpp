// The game's rules for taps and the back key in a story.
#include "story/dialog_input_new.h"

#include "core/game_manager.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "flowchart/writer.h"

namespace game {

namespace {
bool BackPressWaiting() {
    GameManager* manager = GameManager::GameManager_();
    return manager && manager->NativeBackButtonClick();
}
}  // namespace

bool DialogInputNew::TapsAllowed() const {
    GameManager* manager = GameManager::GameManager_();
    if (!manager) return true;
    return !manager->isAnyUIEnableOverGame && !manager->NativeBackButtonClick();
}

// The cancel button is the device back key on every device, so a held back key that a panel
// answered (and so cleared the back press) must not skip lines either.
bool DialogInputNew::CancelAllowed() const {
    const engine::Input& input = GetEngine().GetInput();
    return !BackPressWaiting() && !input.GetKey(engine::Key::Back) && !input.GetKey(engine::Key::Escape);
}

void DialogInputNew::ClickModeStep() {
    const bool askedBefore = NextLineRequested();
    flowchart::DialogInput::ClickModeStep();
    const engine::Input& input = GetEngine().GetInput();
    if (input.PointerDown()) {
        holding_ = !askedBefore && NextLineRequested();
        held_ = 0;
        return;
    }
    if (!holding_) return;
    if (!input.PointerHeld()) {
        holding_ = false;
        return;
    }
    held_ += GetEngine().GetTime().deltaTime;
    const flowchart::Writer* writer = GetWriter();
    // Once per press: the line shows whole, and holding on does not skip the lines after it.
    if (held_ >= holdSeconds && writer && writer->IsWriting() && !writer->IsWaitingForInput() && TapsAllowed()) {
        holding_ = false;
        SetNextLineFlag();
    }
}

void DialogInputNew::HandleBackPressIfAny() {
    GameManager* manager = GameManager::GameManager_();
    if (!manager || !manager->NativeBackButtonClick()) return;
    manager->SetNativeBackButtonClick(false);
    manager->SetGameToMainCatalog(true);
    manager->ReloadCatlogScene();
}

}  // namespace game
