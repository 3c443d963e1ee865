// The direct chapter button.
#include "ui/pre_scene_open_button.h"

#include <fmt/format.h>

#include "core/player_data_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace game {

// Makes a button, its own object's if none was assigned, load a chapter scene; index is read at
// the click.
void PreSceneOpenButton::Awake() {
    if (!_bttn) _bttn = gameObject().GetComponent<engine::Button>();
    if (auto* button = _bttn.Get()) button->onClick.Add(this, [this] { OnStoryChapterSelect(index); });
}

void PreSceneOpenButton::OnStoryChapterSelect(int _index) {
    // The story index counts from zero: story 0 with _index 3 loads "S1B1C3".
    const int story = PlayerDataManager::_playerDataManager()._catalogData->_currentStoryIndex;
    GetEngine().Scenes().LoadScene(fmt::format("S1B{}C{}", story + 1, _index));
}

}  // namespace game
