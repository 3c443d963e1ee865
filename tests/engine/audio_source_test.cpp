// Audio sources playing through the headless backend: voices, volume, stopping, and no backend.
#include "engine/audio_source.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio_backend.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace {

using engine::AudioSource;
using engine::Engine;
using engine::HeadlessAudio;

class AudioSourceTest : public testing::Test {
protected:
    void SetUp() override {
        audio = std::make_shared<HeadlessAudio>();
        audio->AddClip("click", 0.25);
        audio->AddClip("music", 2.0);
        engine.SetService<engine::AudioBackend>(audio);
        source = &Make("Audio");
    }
    AudioSource& Make(const char* name, const char* clip = "") {
        auto& s = engine.Scenes().Persistent().CreateObject(name).AddComponent<AudioSource>();
        s.SetClip(clip);
        return s;
    }
    // The headless backend numbers voices from 1; the source keeps its voice to itself.
    int PlayingVoice() const {
        for (int v = 1; v < 64; ++v)
            if (audio->IsPlaying(v)) return v;
        return -1;
    }
    void Advance(double seconds) {
        engine.Advance(seconds);
        audio->Advance(seconds);
    }
    Engine engine;
    std::shared_ptr<HeadlessAudio> audio;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysItsClipCountsTimeAndEndsWithTheClip) {
    source->SetClip("click");
    source->SetVolume(0.5f);
    source->Play();
    ASSERT_EQ(audio->Plays().size(), 1u);
    EXPECT_EQ(audio->Plays()[0].clip, "click");
    EXPECT_FALSE(audio->Plays()[0].loop);
    EXPECT_EQ(audio->Plays()[0].volume, 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_DOUBLE_EQ(source->ClipLength(), 0.25);
    Advance(0.1);
    EXPECT_NEAR(source->Time(), 0.1, 1e-9);
    Advance(0.2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0);

    source->SetClip("music");
    source->SetLoop(true);
    source->Play();
    Advance(5.0);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 1.0, 1e-6);
}

TEST_F(AudioSourceTest, ASecondPlayCutsTheFirstAndVolumeAndMuteReachTheVoice) {
    source->SetClip("click");
    source->Play();
    source->SetClip("music");
    source->Play();
    EXPECT_EQ(audio->PlayingCount(), 1u);
    const int voice = PlayingVoice();
    EXPECT_EQ(audio->Plays().back().clip, "music");

    source->SetVolume(0.25f);
    EXPECT_EQ(audio->Volume(voice), 0.25f);
    source->SetMute(true);
    EXPECT_EQ(audio->Volume(voice), 0.0f);
    EXPECT_TRUE(source->IsPlaying());  // muted, still playing
    source->SetMute(false);
    source->SetVolume(7.0f);
    EXPECT_EQ(audio->Volume(voice), 1.0f);

    source->PlayOneShot("click", 0.5f);
    EXPECT_EQ(audio->PlayingCount(), 2u);
    EXPECT_EQ(audio->Plays().back().volume, 0.5f);
    source->Stop();
    EXPECT_EQ(audio->PlayingCount(), 0u);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsAndEnablingPlaysOnAwake) {
    AudioSource* made = nullptr;
    {
        Engine::BuildScope scope(engine);  // set up before its hooks run, as scene builders do
        made = &Make("Music", "music");    // plays on awake by default
        made->SetLoop(true);
    }
    auto& music = *made;
    EXPECT_TRUE(music.IsPlaying());
    music.SetEnabled(false);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(audio->PlayingCount(), 0u);
    music.Play();  // a disabled source does not play
    EXPECT_EQ(audio->PlayingCount(), 0u);
    music.SetEnabled(true);
    EXPECT_TRUE(music.IsPlaying());

    source->SetClip("click");
    source->Play();
    EXPECT_EQ(audio->PlayingCount(), 2u);
    engine.Destroy(music.gameObject());
    source->gameObject().SetActive(false);
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(audio->PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, PauseHoldsTheClipInPlaceAndUnPauseGoesOnFromThere) {
    source->SetClip("music");
    source->Play();
    source->PlayOneShot("click");
    Advance(0.1);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    Advance(3);  // longer than both clips: nothing ends while held
    EXPECT_EQ(audio->PlayingCount(), 2u);
    EXPECT_NEAR(source->Time(), 0.1, 1e-9);

    source->SetClip("click");  // the paused clip is the one that comes back
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(audio->Plays().size(), 2u);  // the same voices, not new ones
    Advance(0.25);
    EXPECT_NEAR(source->Time(), 0.35, 1e-9);
    EXPECT_EQ(audio->PlayingCount(), 1u);  // the one-shot went on and ended
    source->UnPause();                     // not paused: nothing
    EXPECT_EQ(audio->Plays().size(), 2u);
}

TEST_F(AudioSourceTest, ATimeSetBeforePlayStartsThereOnceAndMovesAPlayingClip) {
    source->SetClip("music");
    source->SetTime(1.5);
    source->Play();
    EXPECT_DOUBLE_EQ(audio->Plays().back().startAt, 1.5);
    EXPECT_NEAR(source->Time(), 1.5, 1e-9);
    Advance(0.25);
    EXPECT_NEAR(source->Time(), 1.75, 1e-9);

    source->SetTime(0.5);  // moves the clip that plays
    EXPECT_NEAR(source->Time(), 0.5, 1e-9);
    source->Pause();
    source->SetTime(-4);  // counts as 0, and the clip stays paused there
    EXPECT_TRUE(source->IsPaused());
    EXPECT_NEAR(source->Time(), 0, 1e-9);

    source->Stop();
    source->Play();  // the time was used: from the beginning again
    EXPECT_DOUBLE_EQ(audio->Plays().back().startAt, 0);
}

TEST_F(AudioSourceTest, TheGameInTheBackgroundHoldsEverySourceAndAnOwnersPauseOutlastsIt) {
    AudioSource& music = Make("Music", "music");
    music.Play();
    source->SetClip("music");
    source->SetLoop(true);
    source->Play();
    Advance(0.5);
    source->Pause();

    engine.ApplicationPause(true);
    Advance(10);
    music.PlayOneShot("click");  // started while away: held too
    EXPECT_NEAR(music.Time(), 0.5, 1e-9);
    EXPECT_EQ(audio->PlayingCount(), 3u);
    engine.ApplicationPause(false);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(source->IsPlaying());  // its owner paused it: still paused
    EXPECT_NEAR(source->Time(), 0.5, 1e-9);
    Advance(0.3);
    EXPECT_NEAR(music.Time(), 0.8, 1e-9);
    EXPECT_EQ(audio->PlayingCount(), 2u);  // the one-shot ended after its own length
}

TEST_F(AudioSourceTest, WithoutABackendSourcesStaySilentAndSaySoOnce) {
    Engine silent;
    engine::log::Capture capture;
    auto& a = silent.Scenes().Persistent().CreateObject("A").AddComponent<AudioSource>();
    auto& b = silent.Scenes().Persistent().CreateObject("B").AddComponent<AudioSource>();
    a.SetClip("click");
    b.SetClip("click");
    a.Play();
    b.Play();
    b.PlayOneShot("click");
    b.SetVolume(0.5f);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(a.Time(), 0);
    EXPECT_EQ(a.ClipLength(), 0);
    EXPECT_EQ(capture.Count(engine::log::Level::Warning, "no audio backend"), 1u);
}

}  // namespace
