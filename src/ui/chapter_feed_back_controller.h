// The feedback popup shown over the book panel after a finished chapter: a rating, an optional
// comment, and on submit the "CustomerFeedBack" event and the chapter-end gem reward.
// It grants nothing on close, and at most one reward per opening.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "ui/ui_base_handler.h"

namespace game {

inline constexpr const char* kCustomerFeedBackEvent = "CustomerFeedBack";

class ChapterFeedBackController final : public UIPopUpBaseHandler {
public:
    // Raised by this popup at the end of its exit, however it was closed, so that a story
    // waiting on the feedback carries on.
    static inline engine::StaticEvent<> onFeedBackCompleted;

    /// Seconds between two looks of the typing check at the comment.
    static constexpr double kTypingCheckSeconds = 1.0;

    int feedbackChoice = 0;  // the chosen rating; kept from one opening to the next
    engine::Weak<engine::Button> _submitButton;
    std::vector<engine::Weak<engine::Image>> buttonRatingBg;  // one highlight per rating, in order
    engine::Weak<engine::InputField> _feedBackInputField;

    void EnterState() override;
    /// Stops the typing check, hides and announces the close, opens the closing popup once the
    /// book's last chapter is completed and the book panel when there is one, then raises
    /// onFeedBackCompleted.
    void ExitState() override;
    /// Bound to each rating button with its own index.
    void OnRatingButtonClick(int _feedbackChoiceIndex);
    /// Sends the feedback, grants the reward and plays the out animation. Only the first press
    /// of an opening counts.
    void OnSubmitButtonClick();
    /// Plays the out animation; sends and grants nothing.
    void OnCloseButtonClick();

    std::string TypeName() const override { return "ChapterFeedBackController"; }

private:
    engine::Routine TypingCheck();
    void SetSubmitEnabled(bool enabled);
    bool SubmitEnabled() const;
    void HighlightRating(int index);
    /// True once the first book's last chapter is completed, whatever the book's length.
    static bool BookFinished();
    /// `_chapterName` of the first book's chapter being rated: the one just completed.
    static std::string RatedChapterName();
    void SendFeedback();

    engine::RoutineId typingCheck_;
    bool open_ = false;     // from entering until the exit
    bool closing_ = false;  // submit or close was pressed in this opening
};

}  // namespace game
