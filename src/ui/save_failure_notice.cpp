// The save-failure banner.
#include "ui/save_failure_notice.h"

#include "core/player_data_manager.h"
#include "engine/game_object.h"

namespace game {

// Listens for progress writes while enabled and shows the banner on the first failure of a run; a
// successful write rearms it.
void SaveFailureNotice::OnEnable() {
    written_ = PlayerDataManager::onProgressFileWritten.Subscribe([this](bool written) { OnProgressFileWritten(written); });
}

void SaveFailureNotice::OnDisable() { written_.Disconnect(); }

void SaveFailureNotice::OnProgressFileWritten(bool written) {
    if (written) {
        told_ = false;
        return;
    }
    if (told_) return;
    // Set before the root is checked, so a failure without a banner also counts as told.
    told_ = true;
    engine::GameObject* root = _root.Get();
    if (!root) return;
    root->SetActive(true);
    Invoke([this] {
        if (engine::GameObject* banner = _root.Get()) banner->SetActive(false);
    }, shownSeconds);
}

}  // namespace game
