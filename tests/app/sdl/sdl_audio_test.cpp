// SDL_mixer sound on the silent driver the tests run with: clips found by name, voices that end
// when their clip does (or loop), lengths from the decoded sound, names that are not file names
// refused, and a driver that does not open falling back to the silent one.
#include "app/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>

#include "engine/log.h"
#include "offscreen_fixture.h"

namespace app::sdl {
namespace {

// A mono 16-bit WAV of silence lasting `seconds`.
void WriteWav(const std::filesystem::path& file, double seconds, int rate = 22050) {
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    out << std::string(bytes, '\0');
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

class SdlAudioTest : public testing::Test {
protected:
    void SetUp() override {
        WriteWav(folder_.Path() / "click.wav", 0.1);
        WriteWav(folder_.Path() / "theme.wav", 0.5);
        std::string error;
        audio_ = SdlAudio::Open(folder_.Path(), &error);
        ASSERT_TRUE(audio_) << error;
    }
    testing_sdl::TempFolder folder_;
    std::unique_ptr<SdlAudio> audio_;
};

TEST_F(SdlAudioTest, VoicesPlayForTheirClipsLengthOrLoopUntilStopped) {
    EXPECT_NEAR(audio_->ClipLength("click"), 0.1, 0.01);
    EXPECT_NEAR(audio_->ClipLength("theme"), 0.5, 0.01);

    const int click = audio_->Play("click", false, 1);
    const int theme = audio_->Play("theme", true, 0.5f);
    ASSERT_GT(click, 0);
    ASSERT_GT(theme, 0);
    EXPECT_NE(click, theme);
    EXPECT_TRUE(audio_->IsPlaying(click));
    audio_->SetVolume(theme, 2.0f);  // clamped, not wrapped
    Sleep(0.6);
    EXPECT_FALSE(audio_->IsPlaying(click));
    EXPECT_TRUE(audio_->IsPlaying(theme)) << "a looping voice outlasts its clip";
    audio_->Stop(theme);
    EXPECT_FALSE(audio_->IsPlaying(theme));
    audio_->Stop(theme);  // twice, or a voice that never was: nothing happens
    audio_->Stop(12345);

    // A new voice on the channel an old one used is not stopped through the old id.
    const int again = audio_->Play("click", true, 1);
    audio_->Stop(click);
    EXPECT_TRUE(audio_->IsPlaying(again));
}

TEST_F(SdlAudioTest, VoicesStartInsideTheirClipAndPauseInPlace) {
    // From 0.4 s of the 0.5 s theme: only its last tenth is left to play.
    const int tail = audio_->Play("theme", false, 1, 0.4);
    ASSERT_GT(tail, 0);
    EXPECT_NEAR(audio_->Position(tail), 0.4, 0.05);
    const int over = audio_->Play("theme", false, 1, 0.6);
    EXPECT_GT(over, 0);
    EXPECT_FALSE(audio_->IsPlaying(over)) << "begun past its end, it is over";
    const int loop = audio_->Play("theme", true, 1, 1.25);  // a loop comes round to 0.25 s
    EXPECT_NEAR(audio_->Position(loop), 0.25, 0.05);

    const int held = audio_->Play("theme", false, 1);
    audio_->Pause(held);
    const double at = audio_->Position(held);
    Sleep(0.6);
    EXPECT_FALSE(audio_->IsPlaying(tail));
    EXPECT_TRUE(audio_->IsPlaying(loop));
    EXPECT_TRUE(audio_->IsPlaying(held)) << "a paused voice does not run out";
    EXPECT_DOUBLE_EQ(audio_->Position(held), at);
    audio_->Resume(held);
    Sleep(0.7);
    EXPECT_FALSE(audio_->IsPlaying(held)) << "resumed, it plays out its clip";
    audio_->Stop(loop);
    EXPECT_EQ(audio_->Position(loop), 0);
}

TEST_F(SdlAudioTest, UnknownClipsAndPathsPlayNothingAndAreReportedOnce) {
    std::filesystem::create_directories(folder_.Path() / "sub");
    WriteWav(folder_.Path() / "sub" / "hidden.wav", 0.1);
    WriteWav(folder_.Path().parent_path() / "outside.wav", 0.1);
    engine::log::Capture log;
    engine::log::SetEcho(false);
    for (const char* clip : {"missing", "sub/hidden", "../outside", ""}) {
        EXPECT_EQ(audio_->Play(clip, false, 1), -1) << clip;
        EXPECT_EQ(audio_->ClipLength(clip), 0) << clip;
    }
    engine::log::SetEcho(true);
    std::filesystem::remove(folder_.Path().parent_path() / "outside.wav");
    EXPECT_EQ(log.Count(engine::log::Level::Warning), 4u) << log.Text();
}

TEST_F(SdlAudioTest, ManyVoicesAtOnceOpenMoreChannels) {
    std::vector<int> voices;
    for (int i = 0; i < SdlAudio::kChannels * 2; ++i) voices.push_back(audio_->Play("theme", true, 0.1f));
    for (int voice : voices) EXPECT_TRUE(audio_->IsPlaying(voice)) << voice;
}

TEST(OpenAudio, ADriverThatDoesNotOpenFallsBackToTheSilentOne) {
    testing_sdl::TempFolder folder;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    engine::log::Capture log;
    {
        auto audio = OpenAudio(folder.Path());
        EXPECT_NE(dynamic_cast<SdlAudio*>(audio.get()), nullptr);
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_TRUE(log.Has(engine::log::Level::Info, "sound plays silently")) << log.Text();
}

}  // namespace
}  // namespace app::sdl
