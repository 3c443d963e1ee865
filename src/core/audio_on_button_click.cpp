// Connecting to the button and asking the audio manager for the button's sound.
#include "core/audio_on_button_click.h"

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/log.h"

namespace game {

void AudioOnButtonClick::ConnectTo(engine::Button& target) {
    button = &target;
    // The kind is read at click time, so changing it after connecting still takes effect.
    click_ = target.onClick.Subscribe([this] { PlaySound(); });
}

void AudioOnButtonClick::Start() {
    // Keeps the place a builder chose by calling ConnectTo early; connecting again here would move
    // the sound behind the button's action.
    if (click_.Connected()) return;
    if (engine::Button* own = gameObject().GetComponent<engine::Button>()) {
        ConnectTo(*own);
    } else {
        engine::log::Warning(fmt::format("AudioOnButtonClick on {} has no button on its object: add one",
                                         gameObject().Path()));
    }
}

void AudioOnButtonClick::PlaySound() const {
    if (_audioBehaviourType == AudioBehaviourType::None) return;
    // With no manager registered the click is silent, and the button's action is unaffected.
    if (AudioManager* audio = AudioManager::_audioManager()) audio->Play(_audioBehaviourType);
}

}  // namespace game
