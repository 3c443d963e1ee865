// Stacks the chapter menu's shown options from the bottom up, just above the dialogue box that
// asks the question, so the characters' faces above stay in view. A long option grows its button
// to the lines its label needs. It only places buttons; which ones show is the menu's business.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace game {

class OptionStack final : public engine::Component {
public:
    engine::Weak<engine::GameObject> dialogBox;  // the say dialogue's box; closed or missing: the safe margin
    engine::Weak<engine::GameObject> timer;      // the countdown bar, kept just above the top option
    float bottomMargin = 96;                     // above the screen's lower edge when no box is shown
    float gap = 18;                              // between the box and the lowest option, and between options
    float minHeight = 112;                       // a button's height for one or two lines of label
    float labelPadding = 28;                     // above and below a label's lines

    std::string TypeName() const override { return "OptionStack"; }

    /// Places the shown options now; runs every frame as the box grows and shrinks.
    void Arrange();

protected:
    void OnEnable() override;
    void Update() override { Arrange(); }
};

}  // namespace game
