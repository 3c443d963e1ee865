/*
 * Follows sounds from a requested kind, through the manager's audioType table, to the single audio
 * source on the manager's object. Because that source is shared, a new sound takes the place of
 * the one before it, and a request that finds no entry leaves the source alone. The fake clips are
 * registered before the manager is made, and PlayedClips then tells what was started, while the
 * source tells what is left playing.
 */
#include "core/audio_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/manager_fixture.h"
#include "engine/game_object.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using namespace testing_support;
using K = AudioBehaviourType;

class AudioManagerTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        LoadCatalog();
        for (const char* clip : {"panel_in", "panel_in_alt", "toast_out", "gem_loop"})
            audio_->AddClip(clip, 0.5);
        manager_ = &MakeManager("AudioManager");
    }

    AudioManager& MakeManager(const char* name) {
        auto& object = engine_->Scenes().ActiveScene()->CreateObject(name);
        object.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
        auto& manager = object.AddComponent<AudioManager>();
        // ScreenIn is listed twice on purpose, to show which entry wins, and KeyCollect has no
        // entry.
        manager.audioType = {
            {"Panel in", "panel_in", K::ScreenIn, false, 0, 1},
            {"Panel in, second take", "panel_in_alt", K::ScreenIn, false, 0, 1},
            {"Toast out", "toast_out", K::ToastOut, false, 0, 1},
            {"Gems pouring", "gem_loop", K::GemTrailing, true, 0, 1},
        };
        return manager;
    }

    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> clips;
        for (const auto& call : audio_->Plays()) clips.push_back(call.clip);
        return clips;
    }

    AudioManager* manager_ = nullptr;
};

TEST_F(AudioManagerTest, WithSoundEffectsOffNothingChangesOnTheSource) {
    Game().SetSFX(false);
    manager_->Play(K::ScreenIn);
    EXPECT_THAT(PlayedClips(), IsEmpty());
    // The setting is checked before the source is touched: not even its clip is assigned.
    EXPECT_EQ(manager_->AudioSource()->Clip(), "");
    EXPECT_FALSE(manager_->AudioSource()->IsPlaying());
}

TEST_F(AudioManagerTest, OnlyTheFirstEntryOfAKindIsEverPlayed) {
    manager_->Play(K::ScreenIn);
    manager_->Play(K::ScreenIn);
    // The second request repeats panel_in; entries of one kind are not taken in turn or at random.
    EXPECT_THAT(PlayedClips(), ElementsAre("panel_in", "panel_in"));
    EXPECT_FALSE(manager_->AudioSource()->Loop());
}

TEST_F(AudioManagerTest, TwoSoundsInOneFrameLeaveOnlyTheSecondPlaying) {
    manager_->Play(K::ScreenIn);
    manager_->Play(K::ToastOut);
    engine_->Frame(engine::Engine::kStepSeconds);
    // Both clips were started, but they share one source, so the later replaces the earlier and
    // nothing is mixed.
    EXPECT_EQ(audio_->PlayingCount(), 1u);
    EXPECT_EQ(manager_->AudioSource()->Clip(), "toast_out");
    EXPECT_TRUE(manager_->AudioSource()->IsPlaying());
}

TEST_F(AudioManagerTest, LoopingEntryLoopsAndAKindWithoutEntryIsSilent) {
    manager_->Play(K::GemTrailing);
    EXPECT_TRUE(manager_->AudioSource()->Loop());
    // With no entry for KeyCollect the call does nothing, so the loop already running is not
    // stopped.
    manager_->Play(K::KeyCollect);
    EXPECT_THAT(PlayedClips(), ElementsAre("gem_loop"));
    EXPECT_TRUE(manager_->AudioSource()->IsPlaying());
}

TEST_F(AudioManagerTest, FirstManagerStaysRegisteredAndALaterOneStaysInItsScene) {
    // The first manager is registered before this test has run a frame.
    EXPECT_EQ(AudioManager::_audioManager(), manager_);
    AudioManager& later = MakeManager("AnotherAudioManager");
    engine_->Frame(engine::Engine::kStepSeconds);
    EXPECT_EQ(AudioManager::_audioManager(), manager_);
    EXPECT_EQ(engine_->FindObjectsOfType<AudioManager>().size(), 2u);
    later.Play(K::ToastOut);
    EXPECT_EQ(later.AudioSource()->Clip(), "toast_out");
    // The later manager plays through the source on its own object and leaves the registered one's
    // untouched.
    EXPECT_EQ(manager_->AudioSource()->Clip(), "");
}

}  // namespace
}  // namespace game
