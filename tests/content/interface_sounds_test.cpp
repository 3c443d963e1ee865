// The sounds the built interface makes: every kit button clicks and gives way to the sound of
// what it opens, the settings switches play their toggle once they have switched, and each scene
// gets its currency sounds and overlay, the story's choices click, and the box tester is there
// only in runs that ask for it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/chapter_hud.h"
#include "content/scene_extras.h"
#include "content/ui_kit.h"
#include "core/audio_on_button_click.h"
#include "core/manager_fixture.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "story/dialog_animation_tester.h"
#include "story/writer_animator_player.h"
#include "ui/currency_sounds.h"
#include "ui/dev_frame_stats.h"
#include "ui/settings_controller.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using namespace testing_support;
using K = AudioBehaviourType;

// Builds a scene with one audio manager and a canvas, so that presses on built buttons can be
// followed to the clips they start.
class InterfaceSounds : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        LoadCatalog();
        auto& object = Scene().CreateObject("AudioManager");
        // The source must not start by itself, or a clip nobody asked for could join the recorded
        // plays.
        object.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
        manager_ = &object.AddComponent<AudioManager>();
        const std::pair<const char*, K> entries[] = {
            {"ui_click", K::ButtonClick}, {"ui_toggle", K::ToggleClick}, {"ui_panel_in", K::ScreenIn}};
        for (const auto& [clip, kind] : entries) {
            audio_->AddClip(clip, 0.2);
            // The clip name fills both text fields, so what PlayedClips returns can be matched
            // against the table above.
            manager_->audioType.push_back({clip, clip, kind, false, 0, 1});
        }
        canvas_ = &Scene().CreateObject("Canvas");
        canvas_->AddComponent<engine::Canvas>();
    }

    engine::Scene& Scene() { return *engine_->Scenes().ActiveScene(); }
    void Step() { engine_->Frame(engine::Engine::kStepSeconds); }
    // Lists the clips in the order they were started since the test began. Nothing clears the
    // record, so each expectation in a test repeats the earlier clips and adds the new ones.
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> clips;
        for (const auto& call : audio_->Plays()) clips.push_back(call.clip);
        return clips;
    }
    // The named object must exist in the scene and carry a Button, because the result is
    // dereferenced for the caller.
    engine::Button& ButtonNamed(const char* name) {
        engine::GameObject* object = Scene().FindDeep(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<engine::Button>();
    }

    CatalogTheme theme_;
    AudioManager* manager_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
};

TEST_F(InterfaceSounds, KitButtonsClickAndGiveWayToTheSoundOfWhatTheyOpen) {
    const UiKit kit(theme_);
    auto& plain = kit.ButtonAt(*canvas_, "Plain", "OK", {0.5f, 0.5f}, {0, 0}, {200, 100}, "", kit.palette.lightText,
                               [] {});
    auto& opener = kit.IconButton(*canvas_, "Opener", {0.5f, 0.5f}, {0, 300}, "",
                                  [this] { manager_->Play(K::ScreenIn); });
    Step();
    ASSERT_TRUE(plain.Press());
    EXPECT_THAT(PlayedClips(), ElementsAre("ui_click"));
    ASSERT_TRUE(opener.Press());
    // The first ui_click is left from the plain button. The opener's single press adds ui_click
    // and then ui_panel_in, which shows that its click runs ahead of its action; in the other
    // order the click would be the clip left on the source.
    EXPECT_THAT(PlayedClips(), ElementsAre("ui_click", "ui_click", "ui_panel_in"));
    EXPECT_EQ(manager_->AudioSource()->Clip(), "ui_panel_in");

    // With sound effects off the press still succeeds, but the list stays at the three clips
    // played so far.
    Game().SetSFX(false);
    ASSERT_TRUE(plain.Press());
    EXPECT_EQ(PlayedClips().size(), 3u);
}

// The setting has to flip before the sound is asked for. Starting from on, the first press turns
// effects off and is silent, and the second turns them on and is heard; with the sound asked for
// first, the results would be swapped.
TEST_F(InterfaceSounds, SettingsSwitchesPlayTheirToggleOnceSwitched) {
    SettingController& settings = BuildSettingsPopup(*canvas_, theme_, SettingsContent{});
    // None keeps an opening sound out of the lists checked below, which should hold toggle sounds
    // only.
    settings._panelInAudioBehaviourType = K::None;
    Step();
    settings.EnterState();
    ASSERT_TRUE(Game().SFX());

    ASSERT_TRUE(ButtonNamed(kSFXToggleObject).Press());  // sound effects off: nothing to hear
    EXPECT_FALSE(Game().SFX());
    EXPECT_THAT(PlayedClips(), IsEmpty());
    ASSERT_TRUE(ButtonNamed(kSFXToggleObject).Press());  // on again: heard at once
    EXPECT_TRUE(Game().SFX());
    EXPECT_THAT(PlayedClips(), ElementsAre("ui_toggle"));
    // Sound effects are on by now, so the music switch is heard whichever way it turns the music.
    ASSERT_TRUE(ButtonNamed(kMusicToggleObject).Press());
    EXPECT_THAT(PlayedClips(), ElementsAre("ui_toggle", "ui_toggle"));
    // The close and feedback buttons click.
    EXPECT_EQ(ButtonNamed(kSettingsCloseButtonObject).gameObject().GetComponent<AudioOnButtonClick>()->_audioBehaviourType,
              K::ButtonClick);
}

TEST_F(InterfaceSounds, ChapterScenesGetChoiceClicksAndTheBoxTesterOnlyWhenTheRunAsksForIt) {
    auto& box = Scene().CreateObject("SayDialog");
    auto& animator = box.AddComponent<WriterAnimatorPlayer>();
    // This is a bare button with no sound of its own, placed under MenuDialog before the extras
    // are added, so the click heard later can only come from them.
    auto& option = Scene().CreateObject("MenuDialog").CreateChild("Option0").AddComponent<engine::Button>();
    AddChapterSceneExtras(Scene());
    // A sound component connects to its button on its first frame; a press before this step would
    // be silent.
    Step();
    ASSERT_TRUE(option.Press());
    EXPECT_THAT(PlayedClips(), ElementsAre("ui_click"));
    EXPECT_NE(engine_->FindObjectOfType<CurrencySounds>(), nullptr);
    EXPECT_NE(engine_->FindObjectOfType<DevFrameStats>(), nullptr);
    EXPECT_EQ(engine_->FindObjectOfType<DialogAnimationTester>(), nullptr);

    // The switch is static and is read while the extras are added. It is put back straight after
    // the call so that later tests in the same process do not get a tester.
    DialogAnimationTester::SetEnabled(true);
    AddChapterSceneExtras(Scene());
    DialogAnimationTester::SetEnabled(false);
    auto* tester = engine_->FindObjectOfType<DialogAnimationTester>();
    ASSERT_NE(tester, nullptr);
    // The tester must be tied to the animator on the scene's own SayDialog.
    EXPECT_EQ(tester->animator.Get(), &animator);
    // The extras have now been added twice to one scene, so a choice that already has its click
    // sound must be passed over.
    EXPECT_EQ(option.gameObject().GetComponents<AudioOnButtonClick>().size(), 1u) << "one click per choice";
}

}  // namespace
}  // namespace game
