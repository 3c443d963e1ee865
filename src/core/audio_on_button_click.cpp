// Connecting to the button of the same object.
#include "core/audio_on_button_click.h"

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/log.h"

namespace game {

void AudioOnButtonClick::Start() {
    button = gameObject().GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) {
        click_ = b->onClick.Subscribe([] {});
    } else {
        engine::log::Warning(fmt::format("AudioOnButtonClick on {} has no button on its object: add one",
                                         gameObject().Path()));
    }
}

}  // namespace game
