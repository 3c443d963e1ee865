// The closing popup that follows the feedback after the last chapter written so far: a
// description and an OK button.
#pragma once

#include <string>

#include "engine/object.h"
#include "engine/ui/text.h"
#include "ui/ui_base_handler.h"

namespace game {

class ChapterEndPopUpController final : public UIPopUpBaseHandler {
public:
    /// Chapter index of the first book at which the feedback popup hands over to this one.
    static constexpr int kChapterEndIndex = 6;

    engine::Weak<engine::Text> _descriptionText;  // its words are scene content

    void EnterState() override;
    void ExitState() override;
    /// Plays the out animation, whose end exits.
    void OnOkButtonClick() { AnimateOut(); }
    std::string TypeName() const override { return "ChapterEndPopUpController"; }
};

}  // namespace game
