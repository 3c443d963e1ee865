// A button's sound: the kind it plays through the audio manager, the sound-effects setting, and
// its place among the button's handlers.
#include "core/audio_on_button_click.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/manager_fixture.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using namespace testing_support;
using K = AudioBehaviourType;

// Gives each test an audio manager with three known kinds and a way to make a button that carries
// its sound component.
class ButtonSound : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        LoadCatalog();
        for (const char* clip : {"click", "toggle", "panel_in"}) audio_->AddClip(clip, 0.2);
        auto& object = engine_->Scenes().ActiveScene()->CreateObject("AudioManager");
        // Without this the source could start on its own and blur what a press has played.
        object.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
        manager_ = &object.AddComponent<AudioManager>();
        manager_->audioType = {{"Click", "click", K::ButtonClick, false, 0, 1},
                               {"Toggle", "toggle", K::ToggleClick, false, 0, 1},
                               {"Panel in", "panel_in", K::ScreenIn, false, 0, 1}};
    }

    // Hands the new sound component back through the pointer reference and returns the button. No
    // frame is run here, so the component is not connected yet and a test can still choose when
    // that happens.
    engine::Button& MakeButton(const char* name, AudioOnButtonClick*& sound, K kind) {
        auto& object = engine_->Scenes().ActiveScene()->CreateObject(name);
        auto& button = object.AddComponent<engine::Button>();
        sound = &object.AddComponent<AudioOnButtonClick>();
        sound->_audioBehaviourType = kind;
        return button;
    }

    // Keeps the order in which clips were started, including those cut off at once by a later one.
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> clips;
        for (const auto& call : audio_->Plays()) clips.push_back(call.clip);
        return clips;
    }

    AudioManager* manager_ = nullptr;
};

// The plays list holds the clips expected from one press, in order; an empty list means silence.
struct KindCase {
    const char* name;
    K kind;
    bool sfx;
    std::vector<std::string> plays;
};
// GemTrailing is a valid kind that the fixture's table lacks, so it is silent for another reason
// than None.
const KindCase kKindCases[] = {
    {"click", K::ButtonClick, true, {"click"}},
    {"toggle", K::ToggleClick, true, {"toggle"}},
    {"none_is_silent", K::None, true, {}},
    {"kind_without_entry_is_silent", K::GemTrailing, true, {}},
    {"sound_effects_off_is_silent", K::ButtonClick, false, {}},
};

class ButtonSoundKinds : public ButtonSound, public testing::WithParamInterface<KindCase> {};

TEST_P(ButtonSoundKinds, APressPlaysTheKindUnlessSoundEffectsAreOff) {
    AudioOnButtonClick* sound = nullptr;
    engine::Button& button = MakeButton("PlayButton", sound, GetParam().kind);
    Game().SetSFX(GetParam().sfx);
    // The frame is what connects the sound to its button; the check after it confirms that it
    // found the button on its own object.
    engine_->Frame(engine::Engine::kStepSeconds);
    EXPECT_EQ(sound->Button(), &button);
    // The press must succeed in the silent cases too: a missing sound does not block the button.
    ASSERT_TRUE(button.Press());
    EXPECT_THAT(PlayedClips(), ElementsAreArray(GetParam().plays));
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonSoundKinds, testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonSound, ConnectsToItsOwnButtonOnItsFirstFrameAndOnlyOnce) {
    AudioOnButtonClick* sound = nullptr;
    engine::Button& button = MakeButton("CloseButton", sound, K::ButtonClick);
    // The button already works at this point; only its sound is missing.
    ASSERT_TRUE(button.Press());  // before its first frame it is not connected yet
    EXPECT_TRUE(PlayedClips().empty());
    engine_->Frame(engine::Engine::kStepSeconds);
    engine_->Frame(engine::Engine::kStepSeconds);
    // Two frames have passed and there is still one subscriber; a second would play the click
    // twice.
    EXPECT_EQ(button.onClick.SubscriberCount(), 1u);
    ASSERT_TRUE(button.Press());
    EXPECT_THAT(PlayedClips(), ElementsAre("click"));
}

// One source: the sound asked for last is the one heard. Connected ahead of the action, the click
// gives way to the popup the action opens; connected after it (the first-frame default for a
// handler bound at build time), it would cut the popup's sound off.
TEST_F(ButtonSound, ConnectedAheadOfTheActionTheActionsSoundIsTheOneHeard) {
    AudioOnButtonClick* sound = nullptr;
    engine::Button& button = MakeButton("SettingsButton", sound, K::ButtonClick);
    // Connecting by hand before the action is added puts the sound first in line, since handlers
    // run in the order they were added.
    sound->ConnectTo(button);
    button.onClick.Add(&button, [this] { manager_->Play(K::ScreenIn); });
    engine_->Frame(engine::Engine::kStepSeconds);
    // The two are the sound and the action. The first frame must notice the connection made by
    // hand and not add a third.
    EXPECT_EQ(button.onClick.SubscriberCount(), 2u);
    ASSERT_TRUE(button.Press());
    // Both clips are started within one press, but the second takes over the source, so only
    // panel_in is left playing.
    EXPECT_THAT(PlayedClips(), ElementsAre("click", "panel_in"));
    EXPECT_EQ(manager_->AudioSource()->Clip(), "panel_in");
    EXPECT_EQ(audio_->PlayingCount(), 1u);
}

TEST_F(ButtonSound, WithoutAnAudioManagerAPressIsSilentAndStillActs) {
    // This removes the whole object, source included, so manager_ must not be used in the rest of
    // the test.
    engine_->Destroy(manager_->gameObject());
    engine_->Frame(engine::Engine::kStepSeconds);
    // Makes sure the silence below comes from the missing manager and not from one that is still
    // registered.
    ASSERT_EQ(AudioManager::_audioManager(), nullptr);
    AudioOnButtonClick* sound = nullptr;
    engine::Button& button = MakeButton("PlayButton", sound, K::ButtonClick);
    int acted = 0;
    button.onClick.Add(&button, [&acted] { ++acted; });
    engine_->Frame(engine::Engine::kStepSeconds);
    ASSERT_TRUE(button.Press());
    // The counter stands in for the button's real action, which has to run although the sound
    // ahead of it finds no manager.
    EXPECT_EQ(acted, 1);
    EXPECT_TRUE(PlayedClips().empty());
}

}  // namespace
}  // namespace game
