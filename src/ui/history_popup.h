// The dialogue history popup over a chapter: the chapter's last lines, speaker and line, with the
// options offered and the one taken said in words, drawn at the reader's text size in rows as tall
// as their lines; it scrolls a few entries at a time, closes with its button or the back key, and
// holds the story while it is open. The lines are the recorder's.
#pragma once

#include <array>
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

    // The rows' look, set by the builder: a row is drawn at `rowFontSize` times the scale of the
    // reader's text size (small to extra large), and is as tall as its drawn lines and
    // `rowPadding`, never less than `minRowHeight`. Rows stack down from `rowsTop` (the top of the
    // first, from the window's top) with `rowGap` between them; the entries that do not fit in
    // `rowsRoom` wait for the next scroll.
    std::array<float, 4> textScales{0.85f, 1, 1.2f, 1.4f};
    int rowFontSize = 32;
    float rowsTop = 0;
    float rowsRoom = 1190;
    float minRowHeight = 140;
    float rowPadding = 20;
    float rowGap = 10;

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
    /// The entries drawn now, from FirstShown().
    int ShownCount() const { return shown_; }

    /// How an entry reads in a row: "Theo: Morning.", a narration line as it stands, an option
    /// offered as "Option: ...", and the option taken as "You chose: ...".
    static std::string RowText(const HistoryEntry& entry);

    std::string TypeName() const override { return "HistoryPopUp"; }

protected:
    /// The window's history key opens the popup, or closes it when it is open.
    void Update() override;
    /// Follows the reader's text size while the chapter runs: a change made with the popup
    /// open lays its rows out again at once.
    void OnEnable() override;
    void OnDisable() override;

private:
    int EntryCount() const;
    /// The top entry that shows the newest entries at the bottom, as many as fit.
    int LastFirst();
    /// Puts the reader's text size on the rows.
    void ApplyTextSize();
    /// The height row `text` takes with `line` in it.
    float RowHeight(engine::Text& text, const std::string& line) const;
    void Refresh();

    int first_ = 0;
    int shown_ = 0;
    engine::Connection sizeChanged_;
};

}  // namespace game
