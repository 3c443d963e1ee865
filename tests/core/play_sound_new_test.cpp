/*
 * Checks how the sound setting, the wait flag and the clip name together decide whether
 * PlaySoundNew plays and how long it holds up the story. The fixture enters a small chapter; the
 * test then alters the command in its block, runs the block and takes the delay from the times of
 * the two transcript lines.
 */
#include "core/play_sound_new.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/story_scene_fixture.h"
#include "engine/audio_backend.h"
#include "engine/log.h"
#include "flowchart/block.h"

namespace game::testing_support {
namespace {

struct SoundCase {
    const char* name;
    bool sfx;
    bool wait;
    const char* clip;
    double afterSeconds;  // when the story goes on, after the sound command
    bool plays;
};
// Only sound on, waiting and a named clip together delay the story, by the clip's 1.5 s. With
// sound off, waiting is skipped.
const SoundCase kSoundCases[] = {
    {"on_waiting", true, true, "chime", 1.5, true},
    {"on_not_waiting", true, false, "chime", 0, true},
    {"off_waiting_goes_on_at_once", false, true, "chime", 0, false},
    {"off_not_waiting", false, false, "chime", 0, false},
    {"no_clip", true, true, "", 0, false},
};

class PlaySoundSetting : public StoryTest, public testing::WithParamInterface<SoundCase> {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        audio_ = std::make_shared<engine::HeadlessAudio>();
        audio_->AddClip("chime", 1.5);
        engine_->SetService<engine::AudioBackend>(audio_);
        LoadCatalog();
        RegisterChapter("S1B1C1", "play_sound.json");
        Enter("S1B1C1");
    }
    std::shared_ptr<engine::HeadlessAudio> audio_;
};

TEST_P(PlaySoundSetting, DecidesWhetherTheSoundPlaysAndWhenTheStoryGoesOn) {
    const SoundCase& c = GetParam();
    Game().SetSFX(c.sfx);
    // The cast to a reference throws if another command stands at index 1, so a changed chapter
    // file fails here.
    auto& command = dynamic_cast<PlaySoundNew&>(*Chart()->FindBlock("Play")->CommandAt(1));
    command.waitUntilFinished = c.wait;
    command.soundClip = c.clip;
    engine::log::Capture capture;
    Run("Play");
    // Longer than the 1.5 s clip, so the second line appears even when the command waits.
    engine_->Advance(2);

    ASSERT_EQ(StoryTranscript().size(), 2u);
    // Reads the seconds that follow the '@' in a transcript line.
    auto time = [](const std::string& line) { return std::stod(line.substr(line.find('@') + 1)); };
    EXPECT_NEAR(time(StoryTranscript()[1]) - time(StoryTranscript()[0]), c.afterSeconds, 0.02);
    EXPECT_EQ(audio_->Plays().size(), c.plays ? 1u : 0u);
    if (c.plays) {
        EXPECT_EQ(audio_->Plays()[0].volume, 0.5f);
    }
    EXPECT_EQ(capture.Count(engine::log::Level::Info, "SFX is disable"), !c.sfx && *c.clip ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaySoundSetting, testing::ValuesIn(kSoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing_support
