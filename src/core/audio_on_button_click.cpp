// Connecting to the button of the same object.
#include "core/audio_on_button_click.h"

#include "engine/game_object.h"

namespace game {

void AudioOnButtonClick::Start() {
    button = gameObject().GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) click_ = b->onClick.Subscribe([] {});
}

}  // namespace game
