// The catalogue's ways between its panels: story taps, the menu buttons each step announces, the
// return through the home button, the first-visit date, the quit popup, the direct chapter button
// and a book entry without cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/player_data_manager.h"
#include "engine/ui/button.h"
#include "ui/catalog_fixture.h"
#include "ui/pre_scene_open_button.h"

namespace game::testing_support {
namespace {

// Exercises the moves between the catalogue's panels and records what UIManager announces about
// its menu buttons on the way. SetUp subscribes before a scene is loaded, so the announcements
// made while the catalogue opens are caught as well. Tests act through the UIManager, the popups
// or simulated input, then compare the last recorded pair, the visible panels, the event log or
// the active scene. The event log also holds what opening the catalogue wrote, so event checks
// count from a mark taken beforehand.
class CatalogNavigation : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        menuConnection_ = UIManager::onCatalogMenuButtonSet.Subscribe(
            [this](bool setting, bool restart) { menu_.emplace_back(setting, restart); });
    }
    void TearDown() override {
        // The signal is a static member of UIManager and outlives the test, while the subscribed
        // lambda holds this. Left connected, a later announcement would write into a destroyed
        // fixture.
        menuConnection_.Disconnect();
        CatalogTest::TearDown();
    }

    /// The last announcement of the catalogue menu's buttons: (settings shown, restart shown).
    std::pair<bool, bool> Menu() const { return menu_.empty() ? std::pair{false, false} : menu_.back(); }
    // Counts over the whole log, so compare it with a count taken before the step under test.
    std::size_t CountEvents(const std::string& name) const {
        const auto names = EventNames();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }
    Book& FirstBook() const { return Data()._catalogData->_stories.front()._books.front(); }

    std::vector<std::pair<bool, bool>> menu_;
    engine::Connection menuConnection_;
};

// Both ways back are walked, because the arrow is a direct call while the device key travels
// through input and two frames; they must end in the same announcement.
TEST_F(CatalogNavigation, MenuButtonsFollowTheVisit) {
    OpenCatalog();
    EXPECT_EQ(Menu(), std::pair(true, false)) << "story list after the splash: settings only";
    Manager().ClickOnStory(0);
    EXPECT_EQ(Menu(), std::pair(true, true)) << "book panel: both";
    Manager().OnBackButton();
    EXPECT_EQ(Menu(), std::pair(true, false)) << "back arrow to the story list";
    EXPECT_TRUE(Shown("StoryList"));
    EXPECT_FALSE(Shown("BookPanel"));
    Manager().ClickOnStory(0);
    PressBack();
    EXPECT_EQ(Menu(), std::pair(true, false)) << "device back to the story list";
    Manager().ClickOnStory(0);
    Manager().ClickOnChapter();
    EXPECT_EQ(Menu(), std::pair(false, false)) << "loading: neither";
}

// One tap on the story list. index is what ClickOnStory receives; wantBook decides the visible
// panel, the visible list and whether a menu announcement is made.
struct StoryTapCase {
    const char* name;
    int index;
    const char* wantEvent;  // nullptr: no event
    bool wantBook;
};
const StoryTapCase kStoryTapCases[] = {
    {"first_story_opens_the_book", 0, "Catalog_Screen", true},
    {"coming_soon_card_only_reports", 1, "Coming_Soon", false},
    {"other_cards_are_ignored", 7, nullptr, false},
};
class StoryTap : public CatalogNavigation, public testing::WithParamInterface<StoryTapCase> {};

TEST_P(StoryTap, OpensOnlyTheFirstStory) {
    const StoryTapCase& c = GetParam();
    OpenCatalog();
    WaitForAnalytics();
    // Marks where the log and the announcements stand after opening, so that the checks below see
    // just what the tap adds.
    const std::size_t before = EventNames().size();
    const std::size_t announcements = menu_.size();
    Manager().ClickOnStory(c.index);
    EXPECT_EQ(Shown("BookPanel"), c.wantBook);
    EXPECT_EQ(Shown("StoryList"), !c.wantBook);
    // Opening the book announces the menu once; the other two taps must leave it alone.
    EXPECT_EQ(menu_.size(), announcements + (c.wantBook ? 1 : 0));
    const auto names = EventNames();
    // Counting starts at the mark, so an event of the same name from the opening does not
    // interfere. Where no event is expected, the log must not have grown at all.
    if (c.wantEvent)
        EXPECT_EQ(std::count(names.begin() + static_cast<long>(before), names.end(), c.wantEvent), 1);
    else
        EXPECT_EQ(names.size(), before);
}
INSTANTIATE_TEST_SUITE_P(Cases, StoryTap, testing::ValuesIn(kStoryTapCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(CatalogNavigation, ReturnThroughTheHomeButtonOpensTheBookAtItsCurrentChapter) {
    OpenCatalog();
    FirstBook()._currentChapterIndex = 1;
    Game().SetGameToMainCatalog(true);
    // Saved before the load, so the chapter index is in the progress file as well as in memory.
    Data().SavePlayerData();
    // With the list empty, Menu() gives (false, false), so the (true, true) below can come only
    // from an announcement made by this load.
    menu_.clear();
    LoadCatalog();
    // No time has passed since the load: on this way in the splash is skipped, not waited out.
    EXPECT_FALSE(Shown("Splash"));
    EXPECT_FALSE(Shown("StoryList"));
    EXPECT_TRUE(Shown("BookPanel"));
    EXPECT_TRUE(Shown("HUD"));
    EXPECT_EQ(Menu(), std::pair(true, true));
    // The carousel's page is read one frame after the load. Chapter index 1 must give page 1, the
    // second card.
    engine_->Frame(engine::Engine::kStepSeconds);
    EXPECT_EQ(Manager()._bookDataHandler->_booksData.front()._chapterSelection->CurrentPage(), 1);
}

TEST_F(CatalogNavigation, AChapterTappedInTheFirstSecondsKeepsItsLoadingScreen) {
    OpenCatalog();
    Game().SetGameToMainCatalog(true);
    Game().SetChapterEnd(false);  // resuming: the book panel opens at once and the tap costs nothing
    LoadCatalog();
    ASSERT_TRUE(Shown("BookPanel"));
    engine_->Advance(2.8);
    // Tapped at 2.8 seconds and checked at 3.05, just after the catalogue's hide falls due. The
    // hide must leave alone a loading screen that now belongs to the chapter, whose scene is in
    // place by 5.05 seconds.
    Manager().ClickOnChapter();
    ASSERT_TRUE(Shown("LoadingScreen"));
    engine_->Advance(0.25);  // past the catalogue's own 3-second hide, the chapter not yet loading
    EXPECT_EQ(Scene(), kCatalogSceneName);
    EXPECT_TRUE(Shown("LoadingScreen"));
    engine_->Advance(2);
    EXPECT_EQ(Scene(), "S1B1C1");
}

TEST_F(CatalogNavigation, FirstVisitDateIsWrittenOnce) {
    OpenCatalog();
    ASSERT_TRUE(Prefs().HasKey(kDayNoKey));
    const std::string first = Prefs().GetString(kDayNoKey);
    EXPECT_TRUE(Manager().CheckDayNo());
    // Three days on, a date written again would differ from the first; on the same day a rewrite
    // would go unnoticed.
    clock_->Advance(std::chrono::hours(24 * 3));
    Restart();
    OpenCatalog();
    EXPECT_EQ(Prefs().GetString(kDayNoKey), first);
}

TEST_F(CatalogNavigation, QuitOnTheQuitPopupEndsTheGameAboutHalfASecondLater) {
    OpenCatalog();
    PressBack();
    auto& quit = *Registry()._gameQuitPopUp;
    ASSERT_TRUE(quit.IsShown());
    // On this popup it is OnCancelButtonClick that ends the game, whatever its name suggests. The
    // popup stays up while the quit is pending: not yet requested at 0.5 seconds, requested by
    // 0.7.
    quit.OnCancelButtonClick();
    engine_->Advance(0.5);
    EXPECT_FALSE(engine_->QuitRequested());
    EXPECT_TRUE(quit.IsShown());
    engine_->Advance(0.2);
    EXPECT_TRUE(engine_->QuitRequested());
}

TEST_F(CatalogNavigation, DirectChapterButtonLoadsItsChapterNumberAsItIs) {
    engine_->Scenes().Register("S1B1C2", [](engine::Scene& scene) { scene.CreateObject("Chapter 2"); });
    OpenCatalog();
    const int keys = Game().Keys();
    auto& object = engine_->Scenes().ActiveScene()->CreateObject("Shortcut");
    auto& button = object.AddComponent<engine::Button>();
    // The number goes into the scene name unchanged: 2 loads "S1B1C2", with no step from a
    // zero-based index. This way in also costs no key, as the last check shows.
    object.AddComponent<PreSceneOpenButton>().index = 2;
    ASSERT_TRUE(button.Press());
    engine_->Frame(engine::Engine::kStepSeconds);
    EXPECT_EQ(Scene(), "S1B1C2");
    EXPECT_EQ(Game().Keys(), keys);
}

TEST_F(CatalogNavigation, ABookEntryWithoutCardsIsShownAndStillReported) {
    OpenCatalog();
    WaitForAnalytics();
    auto& carousel = *Manager()._bookDataHandler->_booksData.front()._chapterSelection;
    std::vector<engine::GameObject*> cards;
    // The cards are gathered first and destroyed afterwards, because destroying them inside this
    // loop would shift the child positions and skip some.
    for (std::size_t i = 0; i < carousel.content->ChildCount(); ++i) cards.push_back(carousel.content->Child(i));
    for (auto* card : cards) engine_->DestroyImmediate(*card);
    ASSERT_EQ(carousel.PageCount(), 0);
    const std::size_t before = CountEvents("FTUE_Catalog_Entered");
    Manager().ClickOnStory(0);
    EXPECT_TRUE(Shown("BookPanel"));
    EXPECT_TRUE(Shown("Book0"));
    EXPECT_EQ(CountEvents("FTUE_Catalog_Entered"), before + 1);
}

}  // namespace
}  // namespace game::testing_support
