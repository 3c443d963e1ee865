// Music switched off in the catalogue's settings is silence in a chapter: the chapter's first
// track does not play, and switching music on from the in-game HUD's settings starts it.
#include <gtest/gtest.h>

#include "e2e/journey_fixture.h"

#include <string>

#include "engine/audio_source.h"
#include "engine/preferences.h"
#include "flowchart/music_manager.h"

namespace game {
namespace {

class MusicOffIsSilent : public journey::GameJourney {
protected:
    // The track that can be heard now, "" when none.
    std::string Heard() {
        flowchart::MusicManager* music = flowchart::MusicManager::Find(driver_->GetEngine());
        engine::AudioSource* source = music ? music->MusicSource() : nullptr;
        if (!source || !source->IsPlaying() || source->Volume() <= 0) return {};
        return music->CurrentTrack();
    }
    void SwitchMusic(const char* settingsButton) {
        ASSERT_TRUE(driver_->Tap(settingsButton));
        driver_->Advance(0.5);
        ASSERT_TRUE(driver_->IsShown("SettingsPopup"));
        ASSERT_TRUE(driver_->Tap("MusicToggle"));
        ASSERT_TRUE(driver_->Tap("SettingsCloseButton"));
        driver_->Advance(0.5);
    }
};

TEST_F(MusicOffIsSilent, NoTrackPlaysUntilMusicIsSwitchedOnInTheChapter) {
    driver_->Advance(3);
    SwitchMusic("SettingsButton");
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    ASSERT_TRUE(driver_->Tap("PLAY"));
    driver_->Advance(6);  // the start block has asked for the chapter's first track
    ASSERT_EQ(driver_->GetEngine().Scenes().ActiveSceneName(), "S1B1C1");
    EXPECT_EQ(Heard(), "");

    driver_->GetEngine().Service<engine::Preferences>()->SetInt("CharacterInit", 1);
    driver_->Advance(8);  // idle: the HUD slides in
    EXPECT_EQ(Heard(), "");
    SwitchMusic("HUDSettingsButton");
    driver_->Advance(2);
    EXPECT_EQ(Heard(), "music_bakery_morning");
}

}  // namespace
}  // namespace game
