// Comparing the balances with the last frame's and asking the audio manager for the change's sound.
#include "ui/currency_sounds.h"

#include "core/game_manager.h"

namespace game {
namespace {

void PlayKind(AudioBehaviourType kind) {
    if (kind == AudioBehaviourType::None) return;
    if (AudioManager* audio = AudioManager::_audioManager()) audio->Play(kind);
}

}  // namespace

bool CurrencySounds::Read(int& gems, int& keys) const {
    const GameManager* manager = GameManager::GameManager_();
    if (!manager) return false;
    gems = manager->Gems();
    keys = manager->Keys();
    return true;
}

void CurrencySounds::Start() { known_ = Read(gems_, keys_); }

void CurrencySounds::Update() {
    int gems = 0, keys = 0;
    if (!Read(gems, keys)) {
        known_ = false;
        return;
    }
    if (known_) {
        if (gems != gems_) PlayKind(gems > gems_ ? gemCollect : gemDeduct);
        if (keys != keys_) PlayKind(keys > keys_ ? keyCollect : keyDeduct);
    }
    known_ = true;
    gems_ = gems;
    keys_ = keys;
}

}  // namespace game
