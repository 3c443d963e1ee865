// The dialogue history popup over a chapter: the chapter's last lines, speaker and line, with the
// options offered and the one taken said in words; it scrolls a few entries at a time, closes with
// its button or the back key, and holds the story while it is open. The lines are the recorder's.
#pragma once

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "story/dialogue_history.h"
#include "ui/ui_base_handler.h"

namespace game {

class HistoryPopUp final : public UIPopUpBaseHandler {
public:
    /// Entries a scroll button moves by.
    static constexpr int kScrollStep = 3;

    engine::Weak<DialogueHistory> history;
    std::vector<engine::Weak<engine::Text>> rows;  // top to bottom, one entry each
    engine::Weak<engine::Text> positionText;       // "Lines 3-10 of 24", or the empty notice

    /// Shows the popup at the newest lines and holds the story's input.
    void EnterState() override;
    /// Hides the popup and lets the story's input go again.
    void ExitState() override;
    void OnCloseButtonClicked() { AnimateOut(); }
    /// Towards older lines; stops at the first.
    void ScrollUp();
    /// Towards newer lines; stops at the newest.
    void ScrollDown();
    /// The index of the entry in the top row.
    int FirstShown() const { return first_; }

    /// How an entry reads in a row: "Theo: Morning.", a narration line as it stands, an option
    /// offered as "Option: ...", and the option taken as "You chose: ...".
    static std::string RowText(const HistoryEntry& entry);

    std::string TypeName() const override { return "HistoryPopUp"; }

protected:
    /// The window's history key opens the popup, or closes it when it is open.
    void Update() override;

private:
    int EntryCount() const;
    int LastFirst() const;
    void Refresh();

    int first_ = 0;
};

}  // namespace game
