// An alternative box behaviour: a panel that grows as its writer writes glyphs (it never shrinks),
// and an animator told to "Open" whenever any writer starts a text.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace flowchart {
class Writer;
}

namespace game {

class WriterCustomization : public engine::Cloneable<WriterCustomization> {
public:
    static constexpr float kPanelWidth = 1500;
    static constexpr float kPanelBaseHeight = 300;

    int totalCount = 0;       // glyphs written since the panel last grew
    int storedCount = 0;      // how often the panel has grown
    int sizeChangeWhen = 10;  // the panel grows when totalCount exceeds this
    int sizeChange = 20;      // height added per growth step
    engine::Weak<flowchart::Writer> myWriter;     // the writer on this object, taken at creation
    engine::Weak<engine::GameObject> panelRect;   // the panel that grows (content)
    engine::Weak<engine::Animator> animator;      // receives "Open" (content)

    WriterCustomization() = default;
    /// A copy takes the settings, not the subscriptions.
    WriterCustomization(const WriterCustomization& other);
    void OnCloned(const engine::CloneMap& map) override;
    std::string TypeName() const override { return "WriterCustomization"; }

protected:
    void Awake() override;
    /// Subscribes to the writers' notifications for as long as the component exists.
    void Start() override;

private:
    engine::Connection stateConnection_;
    engine::Connection glyphConnection_;
};

}  // namespace game
