// The book restart: what it resets and deletes, what it keeps, and the reload that follows.
#include "ui/book_restart_popups.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/book_flowchart_data.h"
#include "core/player_data_manager.h"
#include "ui/catalog_fixture.h"

namespace game::testing_support {
namespace {

using BookRestart = CatalogTest;

// Walks a book restart from an opened catalogue to the reload half a second later. The state is
// dirtied first (chapter index, first-click flag, two save folders, a preference), so that a
// passing check means the restart did the work and not that the value was already clean. The
// restart popup then leads to the confirmation popup, whose button does the reset. Saved state is
// checked before any time passes, the reloaded scene after the clock has moved.
TEST_F(BookRestart, ResetsTheBookDeletesItsSavesKeepsTheBalancesAndStartsOver) {
    OpenCatalog();
    WaitForAnalytics();
    auto& book = Data()._catalogData->_stories.front()._books.front();
    // Counted from zero, so 2 is the third chapter, which matches the C3 in the save file's name
    // below.
    book._currentChapterIndex = 2;
    // Two different balances, so that mixing them up would fail the checks as well as clearing
    // them.
    Game().SetGems(17);
    Game().SetKeys(1);
    Data()._playerFTUData->Story_Clicked_FTU = true;
    fs::create_directories(folder_ / "saves");
    WriteFile(folder_ / "saves" / "S1B1C3_save.json", "{}");
    fs::create_directories(BookSavesFolder(folder_));
    WriteFile(BookSavesFolder(folder_) / "S1B1.json", "{}");
    Prefs().SetInt("CharacterInit", 1);
    Manager().ClickOnStory(0);

    Registry()._chapterRestartController->EnterState();
    Registry()._chapterRestartController->OnChapterReset();
    auto& confirm = *Registry()._restartConfrimation;
    confirm.OnConfirmButtonClick();

    EXPECT_FALSE(confirm.IsShown());
    EXPECT_EQ(book._currentChapterIndex, 0);
    EXPECT_EQ(book._chapters[0]._chapterStatus, ChapterStatus::Play);
    EXPECT_EQ(book._chapters[1]._chapterStatus, ChapterStatus::Locked);
    EXPECT_FALSE(Data()._playerFTUData->Story_Clicked_FTU);
    EXPECT_EQ(Game().Gems(), 17);
    EXPECT_EQ(Game().Keys(), 1);
    EXPECT_FALSE(fs::exists(folder_ / "saves"));
    EXPECT_FALSE(fs::exists(BookSavesFolder(folder_)));
    EXPECT_FALSE(Prefs().HasKey("CharacterInit"));
    // Both reset marks are still up here, because the clock has not moved and the reload has yet
    // to run.
    EXPECT_TRUE(Game().ResetGame());
    EXPECT_TRUE(Game().isResetClicked);
    EXPECT_EQ(confirm.chapterId, book._chapters[0]._chapterName);
    // The progress file was written with the reset book.
    EXPECT_NE(ReadFile(ProgressFile()).find("\"_currentChapterIndex\": 0"), std::string::npos);
    // A local copy, so that begin, end and the iterator kept in reset all belong to one container.
    auto events = Events();
    auto reset = std::find_if(events.begin(), events.end(), [](const auto& e) { return e["event"] == "Story_Reset"; });
    ASSERT_NE(reset, events.end());
    // Searches the whole event as text, so the check does not depend on which parameter carries
    // the chapter name.
    EXPECT_NE(reset->dump().find(book._chapters[0]._chapterName), std::string::npos);

    // Half a second later the game starts over from its first scene, on the book panel.
    engine_->Advance(0.6);
    EXPECT_EQ(Scene(), kCatalogSceneName);
    EXPECT_TRUE(Shown("BookPanel"));
    EXPECT_FALSE(Shown("Splash"));
}

}  // namespace
}  // namespace game::testing_support
