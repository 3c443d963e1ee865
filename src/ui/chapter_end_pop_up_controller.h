// The closing popup that follows the feedback once the book's last chapter is completed: a
// description and an OK button.
#pragma once

#include <string>

#include "engine/object.h"
#include "engine/ui/text.h"
#include "ui/ui_base_handler.h"

namespace game {

class ChapterEndPopUpController final : public UIPopUpBaseHandler {
public:
    engine::Weak<engine::Text> _descriptionText;  // its words are scene content

    void EnterState() override;
    void ExitState() override;
    /// Plays the out animation, whose end exits.
    void OnOkButtonClick() { AnimateOut(); }
    std::string TypeName() const override { return "ChapterEndPopUpController"; }
};

}  // namespace game
