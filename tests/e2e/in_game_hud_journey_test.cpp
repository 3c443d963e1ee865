// The in-game HUD as a player meets it in chapter 1, headless on the real content: it stays away
// before the first customisation, slides in after a few idle seconds naming the chapter, its
// settings switch music off, and its home button saves and leads back to a resumable chapter.
#include <gtest/gtest.h>

#include "e2e/journey_fixture.h"

#include <string>

#include "core/player_data.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "engine/preferences.h"

namespace game {
namespace {

class InGameHUDJourney : public journey::GameJourney {
protected:
    PlayerData ProgressFile() const {
        PlayerData data;
        auto text = engine::ReadText(folder_ / "PlayerData.json");
        EXPECT_TRUE(text && engine::json::Read(*text, data));
        return data;
    }
    std::string Scene() { return driver_->GetEngine().Scenes().ActiveSceneName(); }
    void OpenChapterOne(const char* button) {
        driver_->Advance(3);
        ASSERT_TRUE(driver_->Tap("READ"));
        driver_->Advance(1);
        ASSERT_TRUE(driver_->Tap(button));
        driver_->Advance(4);  // the chapter loads behind the loading screen, its start block 2 s later
        ASSERT_EQ(Scene(), "S1B1C1");
    }
};

TEST_F(InGameHUDJourney, ShowsWhenIdleSwitchesMusicOffAndLeadsHomeToAResumableChapter) {
    OpenChapterOne("PLAY");
    const int keysAfterEntry = ProgressFile().gameManagerData._keysData;

    // Before the first customisation the HUD never shows, however long the player waits.
    driver_->Advance(6);
    EXPECT_FALSE(driver_->IsShown("HUDBar"));

    // Once it is done, the idle time already counted shows it on the next frame.
    driver_->GetEngine().Service<engine::Preferences>()->SetInt("CharacterInit", 1);
    driver_->Advance(0.5);
    ASSERT_TRUE(driver_->IsShown("HUDBar"));
    EXPECT_TRUE(driver_->TextVisible(" LUMENFALL | BOOK 1 | CH 1"));

    // Settings from the HUD: music off, and the switch shows its "off" picture.
    ASSERT_TRUE(driver_->Tap("HUDSettingsButton"));
    driver_->Advance(0.5);
    ASSERT_TRUE(driver_->IsShown("SettingsPopup"));
    EXPECT_TRUE(driver_->IsShown("MusicToggleOn"));
    ASSERT_TRUE(driver_->Tap("MusicToggle"));
    EXPECT_TRUE(driver_->IsShown("MusicToggleOff"));
    EXPECT_FALSE(driver_->IsShown("MusicToggleOn"));
    ASSERT_TRUE(driver_->Tap("SettingsCloseButton"));
    driver_->Advance(0.5);
    EXPECT_FALSE(driver_->IsShown("SettingsPopup"));

    // The press on the popup armed the hide: the HUD slides away a little over 4 s later.
    driver_->Advance(4.5);
    EXPECT_FALSE(driver_->IsShown("HUDBar"));
    driver_->Advance(4.5);  // idle again: it comes back, slid in on screen again
    ASSERT_TRUE(driver_->IsShown("HUDBar"));
    EXPECT_FLOAT_EQ(driver_->GetEngine().Find("HUDBar")->Rect().anchoredPosition.y, 0);

    // Home: the progress file is saved (music off with it) and the catalogue opens on the book.
    ASSERT_TRUE(driver_->Tap("HUDHomeButton"));
    driver_->Advance(2);
    ASSERT_EQ(Scene(), "CatalogScene");
    EXPECT_TRUE(driver_->TextVisible("Chapter 1: The Letter"));
    EXPECT_TRUE(driver_->TextVisible("RESUME"));
    const PlayerData saved = ProgressFile();
    EXPECT_FALSE(saved.gameManagerData._isMusicOn);
    EXPECT_FALSE(saved.gameManagerData._isChapterEnd);  // a chapter is in progress
    const std::string events = engine::ReadText(folder_ / engine::kAnalyticsEventsFileName).value_or("");
    EXPECT_NE(events.find(R"("event":"Story_Exited")"), std::string::npos) << events;
    EXPECT_NE(events.find("Chapter 1: The Letter"), std::string::npos);

    // The catalogue's settings button opens the same popup, the music switch still off.
    ASSERT_TRUE(driver_->Tap("SettingsButton"));
    driver_->Advance(0.5);
    EXPECT_TRUE(driver_->IsShown("SettingsPopup"));
    EXPECT_TRUE(driver_->IsShown("MusicToggleOff"));
    ASSERT_TRUE(driver_->Tap("SettingsCloseButton"));
    driver_->Advance(0.5);
    EXPECT_FALSE(driver_->IsShown("SettingsPopup"));

    // Resuming costs no key, and the setting is still off in a new process.
    ASSERT_TRUE(driver_->Tap("RESUME"));
    driver_->Advance(4);
    EXPECT_EQ(Scene(), "S1B1C1");
    EXPECT_EQ(ProgressFile().gameManagerData._keysData, keysAfterEntry);
    driver_->Restart();
    driver_->Advance(3);
    EXPECT_FALSE(ProgressFile().gameManagerData._isMusicOn);
}

}  // namespace
}  // namespace game
