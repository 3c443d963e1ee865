// The reader's text speed on the box's writer.
#include "story/writing_pace.h"

#include <limits>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "flowchart/writer.h"

namespace game {

float WritingPace::ScaleFor(TextSpeed speed) const {
    switch (speed) {
        case TextSpeed::Slow: return slowScale;
        case TextSpeed::Fast: return fastScale;
        case TextSpeed::Instant: return std::numeric_limits<float>::infinity();
        case TextSpeed::Normal: break;
    }
    // Normal ends here, as would a value outside the enum, and leaves the writer's own speed
    // unchanged.
    return 1;
}

void WritingPace::Apply(TextSpeed speed) {
    flowchart::Writer* target = writer.Get();
    // The fallback is not stored in `writer`, so it is looked up again at each change.
    if (!target) target = gameObject().GetComponent<flowchart::Writer>();
    if (target) target->speedScale = ScaleFor(speed);
}

void WritingPace::OnEnable() {
    changed_ = ReaderSettings::onChanged.Subscribe([this] { Apply(ReaderSettings::Speed(GetEngine())); });
    // The subscription reports later changes only; this call picks up the current speed, including
    // a change made while the component was disabled.
    Apply(ReaderSettings::Speed(GetEngine()));
}

void WritingPace::OnDisable() { changed_.Disconnect(); }

}  // namespace game
