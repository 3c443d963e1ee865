// The music manager: tracks with fades, volume fades that call back, sounds beside the music.
#include "flowchart/music_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio_backend.h"
#include "engine/engine.h"

namespace flowchart {
namespace {

using engine::Engine;

// Runs on a bare engine with a headless audio backend. Since the test and the engine share that
// backend, its list of plays shows what the manager really started.
class MusicManagerTest : public testing::Test {
protected:
    // The backend is set before the manager is fetched, and the manager only once the scene is
    // loaded and has run a frame. The clip lengths matter: the 30 seconds of "other" decide where
    // a late start comes round to.
    void SetUp() override {
        audio = std::make_shared<engine::HeadlessAudio>();
        audio->AddClip("theme", 30);
        audio->AddClip("other", 30);
        audio->AddClip("ding", 0.4);
        engine.SetService<engine::AudioBackend>(audio);
        engine.Scenes().Register("S", [](engine::Scene&) {});
        engine.Scenes().LoadScene("S");
        engine.Frame(Engine::kStepSeconds);
        music = &MusicManager::GetOrCreate(engine);
    }
    // Asks for the source on every call. After one track is faded in over another, this is the
    // volume of the incoming one.
    float MusicVolume() const { return music->MusicSource()->Volume(); }

    Engine engine;
    std::shared_ptr<engine::HeadlessAudio> audio;
    MusicManager* music = nullptr;
};

TEST_F(MusicManagerTest, FadesATrackInAndKeepsTheSameTrackPlaying) {
    EXPECT_EQ(&MusicManager::GetOrCreate(engine), music);  // one per scene
    // Fades in over one second: 0 at the start, about 0.5 after half a second, and full after 1.1.
    music->PlayMusic("theme", true, 1.0f, -3.0f);
    EXPECT_EQ(music->CurrentTrack(), "theme");
    EXPECT_EQ(music->AtTime(), 0.0f);  // a negative start counts as 0
    EXPECT_EQ(MusicVolume(), 0.0f);
    engine.Advance(0.5);
    EXPECT_NEAR(MusicVolume(), 0.5f, 0.05f);
    engine.Advance(0.6);
    EXPECT_EQ(MusicVolume(), 1.0f);

    music->PlayMusic("theme", true, 1.0f, 0);
    EXPECT_EQ(audio->Plays().size(), 1u);  // not started again
    // Asking for the playing track again does not begin its fade anew, or the volume would have
    // dropped to 0.
    EXPECT_EQ(MusicVolume(), 1.0f);
    music->StopMusic();
    EXPECT_FALSE(music->MusicSource()->IsPlaying());
    EXPECT_EQ(music->CurrentTrack(), "");
}

TEST_F(MusicManagerTest, ATrackStartsAtItsTimeAndTheSameTrackKeepsItsPlace) {
    music->PlayMusic("theme", true, 0, 12.5f);
    EXPECT_DOUBLE_EQ(audio->Plays().back().startAt, 12.5);
    EXPECT_DOUBLE_EQ(music->MusicTime(), 12.5);
    // Moves the playback on by one second without running engine frames, from 12.5 to 13.5.
    audio->Advance(1);
    music->PlayMusic("theme", true, 1, 0);  // the same track: left where it is
    EXPECT_DOUBLE_EQ(music->MusicTime(), 13.5);
    // Starting at 40 in a clip of 30 seconds gives 40 - 30 = 10.
    music->PlayMusic("other", true, 0, 40);  // a looping track comes round to its beginning
    EXPECT_DOUBLE_EQ(music->MusicTime(), 10);
    music->StopMusic();
    EXPECT_DOUBLE_EQ(music->MusicTime(), 0);
}

// A track faded in over another: the other goes on and fades out meanwhile, then stops; without a
// fade the other stops at once; stopping the music stops both.
TEST_F(MusicManagerTest, ATrackFadedInOverAnotherFadesTheOtherOut) {
    music->PlayMusic("theme", true, 0, 0);
    engine.Advance(2);
    music->PlayMusic("other", true, 1.0f, 0);
    // The old track has moved to the outgoing source, while MusicSource already stands for the new
    // one.
    ASSERT_NE(music->OutgoingSource(), nullptr);
    EXPECT_EQ(music->OutgoingSource()->Clip(), "theme");
    EXPECT_TRUE(music->OutgoingSource()->IsPlaying());
    EXPECT_EQ(music->MusicSource()->Clip(), "other");
    engine.Advance(0.5);
    EXPECT_NEAR(music->OutgoingSource()->Volume(), 0.5f, 0.05f);
    EXPECT_NEAR(MusicVolume(), 0.5f, 0.05f);
    // 1.1 seconds in all, past the fade of 1: the old track has stopped and the new one is at full
    // volume.
    engine.Advance(0.6);
    EXPECT_FALSE(music->OutgoingSource()->IsPlaying());
    EXPECT_EQ(MusicVolume(), 1.0f);
    EXPECT_EQ(music->CurrentTrack(), "other");

    music->PlayMusic("theme", true, 1.0f, 0);
    // Stops in the middle of the fade, while both sources are still playing.
    engine.Advance(0.3);
    music->StopMusic();
    EXPECT_FALSE(music->MusicSource()->IsPlaying());
    EXPECT_FALSE(music->OutgoingSource()->IsPlaying());

    music->PlayMusic("other", true, 0, 0);
    engine.Advance(0.5);
    music->PlayMusic("theme", true, 0, 0);  // no fade: the track before stops at once
    EXPECT_FALSE(music->OutgoingSource()->IsPlaying());
    EXPECT_EQ(music->MusicSource()->Clip(), "theme");
}

TEST_F(MusicManagerTest, AVolumeFadeCallsBackOnceWhenItEnds) {
    music->PlayMusic("theme", true, 0, 0);
    int done = 0;
    music->SetAudioVolume(0.2f, 0.5f, [&] { ++done; });
    // The fade lasts 0.5 seconds: 0.4 is short of its end, 0.6 is past it.
    engine.Advance(0.4);
    EXPECT_EQ(done, 0);
    engine.Advance(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.2f);
    engine.Advance(1);
    EXPECT_EQ(done, 1);

    // The callback runs before the call returns, so a caller must be ready for it at once.
    music->SetAudioVolume(0.7f, 0, [&] { ++done; });  // no duration: at once
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.7f);
}

TEST_F(MusicManagerTest, AFadeCutShortStillCallsBack) {
    music->PlayMusic("theme", true, 0, 0);
    int first = 0, second = 0;
    music->SetAudioVolume(0, 2, [&] { ++first; });
    engine.Advance(0.5);
    // The first fade has run 0.5 of its 2 seconds. Starting another ends it and calls its callback
    // here, before the next frame, so whoever waited on it is not left waiting.
    music->SetAudioVolume(1, 0.5f, [&] { ++second; });
    EXPECT_EQ(first, 1);
    engine.Advance(0.6);
    EXPECT_EQ(second, 1);
    // The callback of the fade cut short is spent and does not come a second time.
    EXPECT_EQ(first, 1);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.0f);
}

TEST_F(MusicManagerTest, PlaysSoundsBesideTheMusicAndKnowsTheirLength) {
    music->PlayMusic("theme", true, 0, 0);
    music->PlaySound("ding", 0.5f);
    // Entry 0 is the music and entry 1 the sound, which is played beside it and leaves it running.
    ASSERT_EQ(audio->Plays().size(), 2u);
    EXPECT_EQ(audio->Plays()[1].clip, "ding");
    EXPECT_FLOAT_EQ(audio->Plays()[1].volume, 0.5f);
    EXPECT_TRUE(music->MusicSource()->IsPlaying());
    EXPECT_DOUBLE_EQ(music->ClipLength("ding"), 0.4);
    // An unknown clip has length 0.
    EXPECT_DOUBLE_EQ(music->ClipLength("missing"), 0.0);
}

}  // namespace
}  // namespace flowchart
