// The game's play-sound command.
#include "core/play_sound_new.h"

#include "core/game_manager.h"
#include "engine/log.h"

namespace game {

void PlaySoundNew::OnEnter() {
    if (soundClip.empty()) {
        Continue();
        return;
    }
    // Without a game manager (a tool playing a chapter alone) the setting cannot be read: play.
    const GameManager* gameManager = GameManager::GameManager_();
    if (gameManager && !gameManager->SFX()) {
        engine::log::Info("SFX is disable");
        Continue();
        return;
    }
    PlayClip();
}

}  // namespace game
