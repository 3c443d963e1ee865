// Auto-advance: while the reader has it on, a line written whole is followed by the next after a
// pause that grows with the line's length, asked for through the dialogue input as a tap would
// be. It never answers a choice (the input drops requests while a menu shows options) and waits
// while a panel of the game covers the story (history, settings, customisation).
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class Text;
}

namespace flowchart {
class DialogInput;
class Writer;
}  // namespace flowchart

namespace game {

class AutoAdvance final : public engine::Component {
public:
    engine::Weak<flowchart::Writer> writer;      // none: the writer on this object
    engine::Weak<flowchart::DialogInput> input;  // none: the dialogue input on this object
    float pauseSeconds = 1.2f;                   // after any line
    float secondsPerLetter = 0.04f;              // and this more for each letter of it

    /// The pause after a line that reads `line` (markup removed).
    double PauseFor(const std::string& line) const;
    /// Seconds the written line has waited so far (0 while nothing waits, or the story is held).
    double Waited() const { return waited_; }

    std::string TypeName() const override { return "AutoAdvance"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// A menu shows options, a panel covers the story or a back press waits.
    bool StoryHeld() const;

    bool on_ = false;
    double waited_ = 0;
    engine::Connection changed_;
};

}  // namespace game
