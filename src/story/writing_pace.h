// Paces the dialogue box's writer at the reader's text speed: slow, normal and fast multiply the
// box's own writing speed (and the text's speed tags), instant writes each line's words at once.
// Timed waits a line asks for are kept, and so is a play-through's instant writing.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "ui/reader_settings.h"

namespace flowchart {
class Writer;
}

namespace game {

class WritingPace final : public engine::Component {
public:
    engine::Weak<flowchart::Writer> writer;  // none: the writer on this object
    float slowScale = 0.5f;
    float fastScale = 2;

    /// The writer's speed scale for `speed`.
    float ScaleFor(TextSpeed speed) const;
    void Apply(TextSpeed speed);

    std::string TypeName() const override { return "WritingPace"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Connection changed_;
};

}  // namespace game
