// The catalogue as a new player meets it, headless on the real content: the splash passes, the
// story opens its book, the first chapter is playable and the others locked, and PLAY spends a
// key and starts the chapter scene's load behind the loading screen.
#include <stdlib.h>

#include <gtest/gtest.h>

#include "e2e/journey_fixture.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "content/catalog_ui.h"
#include "content/game_boot.h"
#include "core/game_manager.h"
#include "engine/analytics_service.h"
#include "engine/boot.h"
#include "engine/headless/headless_driver.h"
#include "engine/headless/play_script.h"
#include "engine/log.h"
#include "engine/ui/draw_list.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFirstChapterScene = "S1B1C1";

class CatalogJourney : public journey::GameJourney {
protected:
    GameManager& Game() { return *GameManager::GameManager_(); }
};

TEST_F(CatalogJourney, NewPlayerOpensTheBookAndStartsTheFirstChapterForOneKey) {
    auto& driver = *driver_;
    const int startKeys = Game().Keys();
    EXPECT_GT(startKeys, 0);

    // The splash covers the story list and lets nothing through until it has passed.
    EXPECT_TRUE(driver.IsShown("Splash"));
    EXPECT_FALSE(driver.Tap(kStoryCardObject));
    driver.Advance(2.5);
    EXPECT_FALSE(driver.IsShown("Splash"));
    EXPECT_TRUE(driver.IsShown("HUD"));
    EXPECT_TRUE(driver.TextVisible("Lumenfall"));
    EXPECT_TRUE(driver.TextVisible("Chapter 1 of 6"));
    EXPECT_TRUE(driver.IsShown("SettingsButton"));
    EXPECT_FALSE(driver.IsShown("RestartButton"));

    ASSERT_TRUE(driver.Tap(kStoryCardObject));
    driver.Advance(0.5);
    EXPECT_TRUE(driver.IsShown("BookPanel"));
    EXPECT_FALSE(driver.IsShown("StoryList"));
    EXPECT_TRUE(driver.IsShown("RestartButton"));
    EXPECT_TRUE(driver.TextVisible("Chapter 1: The Letter"));
    EXPECT_TRUE(driver.TextVisible("A letter with no sender arrives on a rainy morning."));
    EXPECT_TRUE(driver.TextVisible("PLAY"));
    // The cards after the first are locked; the carousel keeps them beside the first one.
    auto& scene = *driver.GetEngine().Scenes().ActiveScene();
    for (const char* card : {"ChapterCard1", "ChapterCard2", "ChapterCard3", "ChapterCard4"}) {
        auto* object = scene.FindDeep(card);
        ASSERT_NE(object, nullptr) << card;
        EXPECT_TRUE(object->Find("LockPanel")->ActiveSelf()) << card;
        EXPECT_FALSE(object->Find("UnlockPanel")->ActiveSelf()) << card;
    }

    ASSERT_TRUE(driver.Tap("PLAY"));
    EXPECT_EQ(Game().Keys(), startKeys - 1);
    EXPECT_FALSE(Game().ChapterEnd());
    EXPECT_TRUE(driver.IsShown("LoadingScreen"));
    EXPECT_FALSE(driver.IsShown("HUD"));
    driver.Advance(1.5);
    EXPECT_EQ(driver.GetEngine().Scenes().ActiveSceneName(), kFirstChapterScene);
    // The popups live on with the registry; the catalogue's own objects are gone.
    EXPECT_NE(driver.GetEngine().Find(kInGameUIObject), nullptr);
    EXPECT_EQ(driver.GetEngine().Find("BookPanel"), nullptr);
}

TEST_F(CatalogJourney, BackKeyWalksBackFromTheBookToTheQuitPopup) {
    auto& driver = *driver_;
    driver.Advance(2.5);
    ASSERT_TRUE(driver.Tap(kStoryCardObject));
    driver.Advance(0.2);
    driver.Back();
    EXPECT_TRUE(driver.IsShown("StoryList"));
    EXPECT_FALSE(driver.IsShown("BookPanel"));
    driver.Back();
    EXPECT_TRUE(driver.IsShown("QuitPopup"));
    ASSERT_TRUE(driver.Tap("STAY"));
    driver.Advance(0.5);
    EXPECT_FALSE(driver.IsShown("QuitPopup"));
    driver.Back();
    ASSERT_TRUE(driver.Tap("QUIT"));
    driver.Advance(1);
    EXPECT_TRUE(driver.GetEngine().QuitRequested());
}

// One back press answers one thing: closing a popup does not also walk the catalogue back (the
// settings popup used to close and open the quit popup in the same press; the restart popup used
// to close and leave the book panel).
TEST_F(CatalogJourney, ABackPressThatClosesAPopupDoesNothingElse) {
    auto& driver = *driver_;
    driver.Advance(3);
    ASSERT_TRUE(driver.Tap("SettingsButton"));
    driver.Advance(1);
    ASSERT_TRUE(driver.IsShown("SettingsPopup"));
    driver.Back();
    driver.Advance(1);
    EXPECT_FALSE(driver.IsShown("SettingsPopup"));
    EXPECT_FALSE(driver.IsShown("QuitPopup"));
    EXPECT_TRUE(driver.IsShown("StoryList"));

    ASSERT_TRUE(driver.Tap("READ"));
    driver.Advance(1);
    ASSERT_TRUE(driver.Tap("RestartButton"));
    driver.Advance(1);
    ASSERT_TRUE(driver.IsShown("ChapterRestartPopup"));
    driver.Back();
    driver.Advance(1);
    EXPECT_FALSE(driver.IsShown("ChapterRestartPopup"));
    EXPECT_TRUE(driver.IsShown("BookPanel")) << "the press closed the popup only";

    driver.Back();  // with nothing open, back walks on as before
    driver.Advance(1);
    EXPECT_TRUE(driver.IsShown("StoryList"));
}

// A finger swipes the chapter cards as on a phone: the next card is a locked chapter whose lock
// answers with its popup, and a swipe back finds the playable chapter again.
TEST_F(CatalogJourney, SwipingTheCardsReachesALockedChapterAndItsPopup) {
    auto& driver = *driver_;
    std::ostringstream out;
    const auto run = [&](const char* steps) { return driver.Run(engine::ParsePlayScript(steps), out); };
    auto result = run("advance 3\ntap READ\nadvance 1\nswipe left\nadvance 1\n");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_FALSE(driver.Tap("PLAY")) << "the centred card is chapter 2, locked";
    ASSERT_TRUE(driver.Tap("LockButton"));
    driver.Advance(1);
    EXPECT_TRUE(driver.IsShown("ChapterLockedPopup"));
    ASSERT_TRUE(driver.Tap("GOT IT"));
    driver.Advance(1);
    EXPECT_FALSE(driver.IsShown("ChapterLockedPopup"));

    result = run("drag 700\nadvance 1\n");  // a finger's drag back by most of a card
    ASSERT_TRUE(result.ok) << result.message;
    const int keys = Game().Keys();
    ASSERT_TRUE(driver.Tap("PLAY"));
    driver.Advance(0.5);
    EXPECT_EQ(Game().Keys(), keys - 1);
}

}  // namespace
}  // namespace game
