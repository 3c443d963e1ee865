// The book panel: the chapters of the current book as cards in a paged carousel, filled from
// the catalogue every time the panel enters, and the chapter-locked notice for locked cards.
#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/text.h"
#include "ui/ui_base_handler.h"

namespace game {

/// One book's entry of the panel.
struct BooksData {
    std::string _bookName;
    engine::Weak<engine::Text> _bookTitleText;
    engine::Weak<engine::GameObject> _bookPanel;          // holds the book's cards
    engine::Weak<engine::ScrollSnap> _chapterSelection;  // pages are the chapter cards
};

class BookDataHandler final : public UIBaseHandler {
public:
    std::string lockImage;  // sprite put on the lock button of locked cards
    std::vector<BooksData> _booksData;
    int index = 0;  // position of the entry shown
    /// Shown on a card whose chapter cover is not a known sprite.
    std::string coverFallback;

    void EnterState() override;
    void ExitState() override;
    /// Fills card i with chapter i of the first book of the first story.
    void SetChapterUIData();
    /// Opens the chapter-locked notice.
    void OnLockChapterClicked();
    std::string TypeName() const override { return "BookDataHandler"; }

private:
    BooksData* Entry();
};

}  // namespace game
