// The story command that shows a short toast with a picture: it schedules the toast after a delay
// and lets the story go on at once. The toast's own animation hides it again.
#pragma once

#include <string>
#include <tuple>

#include "engine/animator.h"
#include "engine/json_record.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "flowchart/command.h"
#include "flowchart/localizable.h"
#include "flowchart/object_ref.h"

namespace game {

class PopUp : public flowchart::Command, public flowchart::ILocalizable {
public:
    std::string popUpSprite;           // the picture shown in the toast
    std::string popUpMessage;          // the toast's text
    flowchart::ObjectRef popUpTemplate;  // the toast object
    flowchart::ObjectRef popUpImage;     // the toast's picture holder; carries the animator
    float initialDelay = 0;            // seconds before the toast shows

    // Found when the toast shows.
    engine::Weak<engine::Text> popupText;
    engine::Weak<engine::Animator> popUpAnimator;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("popUpSprite", &PopUp::popUpSprite),
                          engine::Field("popUpMessage", &PopUp::popUpMessage),
                          engine::Field("popUpTemplate", &PopUp::popUpTemplate),
                          engine::Field("popUpImage", &PopUp::popUpImage),
                          engine::Field("initialDelay", &PopUp::initialDelay)};
    }

    std::string_view TypeName() const override { return "PopUp"; }
    /// Schedules the toast `initialDelay` seconds from now on the flowchart, then continues.
    void OnEnter() override;
    /// Shows the toast object with the picture and the message and fires "Up".
    void ShowToast();
    std::string GetSummary() const override { return popUpMessage; }
    engine::Color GetButtonColor() const override { return {0.5f, 0.9f, 0.9f, 1}; }

    std::string GetStandardText() const override { return popUpMessage; }
    void SetStandardText(std::string text) override { popUpMessage = std::move(text); }
    std::string GetDescription() const override { return popUpMessage; }
    std::string GetStringId() const override;
};

}  // namespace game
