// A button that opens a chapter scene directly, without the loading screen or a key: for
// designers' shortcuts.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/button.h"

namespace game {

class PreSceneOpenButton final : public engine::Component {
public:
    engine::Weak<engine::Button> _bttn;  // the button on the same object when left empty
    int index = 0;                       // the chapter number, used as it is
    /// Loads "S1B<current story + 1>C<_index>" at once.
    void OnStoryChapterSelect(int _index);
    std::string TypeName() const override { return "PreSceneOpenButton"; }

protected:
    void Awake() override;
};

}  // namespace game
