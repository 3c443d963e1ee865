// The scene-state commands and the parallax: music and camera kept in flowchart variables and
// restored, and backgrounds that follow the tilt but hold still when switched off or fading.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/device.h"
#include "engine/ui/camera.h"
#include "engine/ui/sprite_renderer.h"
#include "flowchart/music_manager.h"
#include "flowchart/view.h"
#include "ui/hud_story_fixture.h"
#include "ui/scene_state_camera.h"
#include "ui/scene_state_music.h"
#include "ui/scene_state_parallax.h"

namespace game::testing_support {
namespace {

// ---- music ----

constexpr const char* kMusicChapter = R"({"version": 1,
  "variables": [{"key": "track", "type": "Integer", "value": 0}],
  "blocks": [
    {"name": "Save", "commands": [
      {"type": "PlayAndSaveMusic", "musicIndex": 2, "fadeDuration": 0, "musicIndexVar": "track"},
      {"type": "Record", "text": "saved {$track}"}]},
    {"name": "SaveNowhere", "commands": [
      {"type": "PlayAndSaveMusic", "musicIndex": 2}, {"type": "Record", "text": "past"}]},
    {"name": "Load", "commands": [
      {"type": "LoadAndPlayMusic", "musicIndexVar": "track", "fadeDuration": 1},
      {"type": "Record", "text": "loaded"}]}
  ]})";

// Sets up a chapter with three tracks and a music manager. An index in the "track" variable picks
// from the list in order: 0 is music_bells, 1 music_rain, 2 music_harbour. Tests run the save and
// load commands with music on or off, and check the manager's current track and volume as well as
// whether the story went on.
class MusicState : public HudStoryTest {
protected:
    void EnterMusicChapter() {
        EnterChapter(
            [](engine::Scene& scene) {
                scene.CreateObject("MusicList").AddComponent<MusicList>().audioClips = {"music_bells", "music_rain",
                                                                                          "music_harbour"};
                scene.CreateObject("MusicManager").AddComponent<flowchart::MusicManager>();
            },
            kMusicChapter);
    }
    flowchart::MusicManager& Music() const { return *flowchart::MusicManager::Find(*engine_); }
    flowchart::Variable& Track() const { return *Chart()->GetVariable("track"); }
};

// The list has no silent track: music off plays nothing, and switching it on starts the track.
TEST_F(MusicState, PlayAndSaveStoresTheIndexAndWithMusicOffPlaysNothingUntilItIsOn) {
    // Each pass enters the chapter afresh, so "track" is back at 0 and the 2 expected below has to
    // come from that pass's own command.
    for (const bool on : {true, false}) {
        EnterMusicChapter();
        Game().SetMusic(on);
        Run("Save");
        EXPECT_EQ(Track().IntegerValue(), 2);
        EXPECT_EQ(Music().CurrentTrack(), on ? "music_harbour" : "");
        // Only the last line is looked at, so a line from the earlier pass makes no difference.
        EXPECT_EQ(Lines().back(), "saved 2");
        Game().SetMusic(true);
        // Despite the event's name, true goes with music switched on and false with music switched
        // off. Tests raise it by hand next to the setting, so that the manager hears of the
        // change.
        GameManager::onMusicPause.Raise(true);
        EXPECT_EQ(Music().CurrentTrack(), "music_harbour") << "music was " << (on ? "on" : "off");
    }
}

TEST_F(MusicState, WithMusicOffAStoryTrackStopsTheOneThatWasFadedOut) {
    EnterMusicChapter();
    Track().SetValue(1);
    Run("Load");
    engine_->Advance(1.1);
    Game().SetMusic(false);
    GameManager::onMusicPause.Raise(false);
    // No time is advanced between the switch and this command, so the old track's one-second
    // fade-out may still be under way. The new track must replace music_rain as the one to resume,
    // without being heard yet.
    Run("Save");
    EXPECT_EQ(Music().CurrentTrack(), "");
    Game().SetMusic(true);
    GameManager::onMusicPause.Raise(true);
    engine_->Advance(1.1);
    EXPECT_EQ(Music().CurrentTrack(), "music_harbour");
    // Full volume at the end shows that the earlier fade-out towards zero does not go on working
    // against the new track.
    EXPECT_FLOAT_EQ(Music().MusicSource()->Volume(), 1);
}

TEST_F(MusicState, WithoutAVariableTheStoryHoldsAtTheCommand) {
    EnterMusicChapter();
    // This block's command names no variable to store the index in. It neither plays nor
    // continues, so the line after it is never recorded, even a second later.
    Run("SaveNowhere");
    engine_->Advance(1);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Music().CurrentTrack(), "");
}

TEST_F(MusicState, LoadAndPlayFadesTheStoredTrackInAndFollowsTheMusicSwitch) {
    EnterMusicChapter();
    Track().SetValue(1);
    Run("Load");
    EXPECT_EQ(Music().CurrentTrack(), "music_rain");
    EXPECT_TRUE(Lines().empty());  // waits for the fade in
    // The command fades over 1 second; 1.1 takes the clock safely past its end. The story line
    // appears only then, while the track was already current from the start.
    engine_->Advance(1.1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"loaded"});
    EXPECT_FLOAT_EQ(Music().MusicSource()->Volume(), 1);

    Game().SetMusic(false);
    GameManager::onMusicPause.Raise(false);
    engine_->Advance(1.1);
    // The track is faded to silence here, and the same track comes back to full volume when music
    // is switched on again.
    EXPECT_FLOAT_EQ(Music().MusicSource()->Volume(), 0);
    Game().SetMusic(true);
    GameManager::onMusicPause.Raise(true);
    engine_->Advance(1.1);
    EXPECT_FLOAT_EQ(Music().MusicSource()->Volume(), 1);
    EXPECT_EQ(Lines().size(), 1u);  // a fade after the command has moved on continues nothing
}

TEST_F(MusicState, LoadAndPlayWithMusicOffGoesOnAtOnceWithoutPlaying) {
    EnterMusicChapter();
    Game().SetMusic(false);
    Track().SetValue(1);
    Run("Load");
    // With nothing to hear there is no fade to wait for, so the line is there without any advance.
    // The chosen track is still remembered and starts once music is switched on.
    EXPECT_EQ(Lines(), std::vector<std::string>{"loaded"});
    EXPECT_EQ(Music().CurrentTrack(), "");
    Game().SetMusic(true);
    GameManager::onMusicPause.Raise(true);
    EXPECT_EQ(Music().CurrentTrack(), "music_rain");
}

// ---- camera ----

constexpr const char* kCameraChapter = R"({"version": 1,
  "variables": [
    {"key": "x", "type": "Float", "value": 0}, {"key": "y", "type": "Float", "value": 0},
    {"key": "z", "type": "Float", "value": 0}, {"key": "size", "type": "Float", "value": 0},
    {"key": "oldX", "type": "Float", "value": 9}, {"key": "oldY", "type": "Float", "value": 9},
    {"key": "oldZ", "type": "Float", "value": -10}, {"key": "oldSize", "type": "Float", "value": 7}],
  "blocks": [
    {"name": "Pan", "commands": [
      {"type": "MoveToViewAndSave", "targetView": "Harbour", "duration": 0.5,
       "cameraX": "x", "cameraY": "y", "cameraZ": "z", "cameraSize": "size"},
      {"type": "LoadAndSetCameraPosition", "cameraX": "oldX", "cameraY": "oldY", "cameraZ": "oldZ",
       "cameraSize": "oldSize"},
      {"type": "Record", "text": "at {$x} {$y} {$size}"}]},
    {"name": "Resume", "commands": [
      {"type": "LoadAndSetCameraPosition", "cameraX": "oldX", "cameraY": "oldY", "cameraZ": "oldZ",
       "cameraSize": "oldSize"}]},
    {"name": "RestoreKeepingZoom", "commands": [
      {"type": "SaveOrLoadCameraPosition", "ifSave": false, "cameraX": "oldX", "cameraY": "oldY", "cameraZ": "oldZ",
       "cameraSize": "size"}]},
    {"name": "SaveWithoutY", "commands": [
      {"type": "SaveOrLoadCameraPosition", "cameraX": "x", "cameraZ": "z"}, {"type": "Record", "text": "went on"}]}
  ]})";

// Places a camera at the known start position with zoom 5, and a view at (3, 4) with size 2.5 to
// pan to. The chapter keeps two sets of variables: x, y, z and size begin at 0 and receive a save,
// while the old ones hold 9, 9, -10 and 7 as if from an earlier visit.
class CameraState : public HudStoryTest {
protected:
    void SetUp() override {
        HudStoryTest::SetUp();
        EnterChapter(
            [](engine::Scene& scene) {
                auto& camera = scene.CreateObject("Camera");
                // The start position matters: the restore for a fresh scene acts only on a camera
                // that has not moved from it.
                camera.Rect().localPosition = kCameraStartPosition;
                camera.AddComponent<engine::Camera>().orthographicSize = 5;
                auto& harbour = scene.CreateObject("Harbour");
                harbour.Rect().localPosition = {3, 4, 0};
                harbour.AddComponent<flowchart::View>().viewSize = 2.5f;
            },
            kCameraChapter);
    }
    engine::Camera& Camera() const { return *engine::Camera::Main(*engine_); }
};

TEST_F(CameraState, APanIsSavedAndARestoreForAFreshSceneLeavesTheMovedCameraAlone) {
    Run("Pan");
    // The pan takes 0.5 seconds, and the restore follows it in the same block. By then the camera
    // is at (3, 4), so the old values 9, 9 and 7 are not applied.
    engine_->Advance(0.7);
    EXPECT_EQ(Lines(), std::vector<std::string>{"at 3 4 2.5"});
    EXPECT_FLOAT_EQ(Camera().Position().x, 3);
    EXPECT_FLOAT_EQ(Camera().orthographicSize, 2.5f);
}

TEST_F(CameraState, ARestoreMovesACameraStillAtItsStartAndAZeroSizeKeepsTheZoom) {
    Run("Resume");
    EXPECT_FLOAT_EQ(Camera().Position().x, 9);
    EXPECT_FLOAT_EQ(Camera().orthographicSize, 7);

    // 4 differs from the zoom just restored (7), from the starting zoom (5) and from the stored 0,
    // so finding it afterwards shows that the zoom was not touched.
    Camera().orthographicSize = 4;
    Run("RestoreKeepingZoom");  // "size" still holds 0
    EXPECT_FLOAT_EQ(Camera().Position().y, 9);
    EXPECT_FLOAT_EQ(Camera().orthographicSize, 4);
}

TEST_F(CameraState, AMissingPositionVariableSkipsTheSaveAndGoesOn) {
    // The command names cameraX and cameraZ but no cameraY. The save is all or nothing: z keeps
    // its 0 although its variable is there, and, unlike the music command without a variable, the
    // story continues.
    Run("SaveWithoutY");
    EXPECT_EQ(Lines(), std::vector<std::string>{"went on"});
    EXPECT_FLOAT_EQ(Chart()->GetVariable("z")->FloatValue(), 0);
}

// ---- parallax ----

class ParallaxBackground : public HudStoryTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        HudStoryTest::SetUp();
        // The game's parallax values and the device's tilt are set before the chapter is entered,
        // so the background finds them in place from its first frame.
        Game().parallexValue = {1, 0.5f};
        Game().accelometerValue = 2;
        device_->SetAccelerometer({0, 1, 0});
        EnterChapter(
            [this](engine::Scene& scene) {
                auto& camera = scene.CreateObject("Camera");
                camera.Rect().localPosition = kCameraStartPosition;
                camera.AddComponent<engine::Camera>();
                scene.CreateObject("Harbour").AddComponent<flowchart::View>();
                auto& background = scene.CreateObject("Background");
                background.Rect().localPosition = {1, 2, 0};
                background.AddComponent<engine::SpriteRenderer>().sprite = "story_bg_harbour";
                parallax_ = &background.AddComponent<Parallax>();
            },
            R"({"version": 1, "blocks": [
              {"name": "Fade", "commands": [{"type": "FadeToView", "targetView": "Harbour", "duration": 1,
                                             "waitUntilFinished": true}, {"type": "Record", "text": "faded"}]},
              {"name": "FadeNoWait", "commands": [{"type": "FadeToView", "targetView": "Harbour", "duration": 1,
                                             "waitUntilFinished": false}, {"type": "Record", "text": "faded"}]},
              {"name": "FadeNowhere", "commands": [{"type": "FadeToView", "duration": 1},
                                             {"type": "Record", "text": "faded"}]}]})");
    }
    engine::Vec3 Position() const { return parallax_->gameObject().Rect().localPosition; }
    // Compares exactly, with no tolerance: a held background is put back on its starting place,
    // not merely brought near it.
    bool AtStart() const { return Position() == engine::Vec3{1, 2, 0}; }
    Parallax* parallax_ = nullptr;
};

// Runs without a parameter although the fixture carries one for the fade tests, so it must not
// call GetParam.
TEST_F(ParallaxBackground, FollowsTheTiltRotatedAndScaledAndFreezesWhenSwitchedOff) {
    engine_->Advance(1);  // the smoothing has long caught up
    // The tilt (0, 1, 0) turned by 45 degrees has 0.707 in both y and z. Times 2 that is 1.414, so
    // the background moves from (1, 2, 0) to about (1, 3.414, 1.414).
    const float k = std::sqrt(0.5f) * 1 * 2;  // rotated 45 degrees about X, larger scale 1, accelerometer 2
    EXPECT_NEAR(Position().x, 1, 1e-4);
    EXPECT_NEAR(Position().y, 2 + k, 1e-3);
    EXPECT_NEAR(Position().z, k, 1e-3);

    Game().SetParallaxEnable(false);
    // Here true means that parallax goes off, the reverse of the music event. A single frame is
    // then enough to put the background back.
    GameManager::onParallaxDisable.Raise(true);
    engine_->Frame(engine::Engine::kStepSeconds);
    EXPECT_TRUE(AtStart());
}

TEST_P(ParallaxBackground, HoldsStillWhileAFadeRunsWaitingOrNotThenMovesAgain) {
    engine_->Advance(1);
    // The background must have moved first, or finding it at its start during the fade would prove
    // nothing.
    ASSERT_FALSE(AtStart());
    Run(GetParam() ? "Fade" : "FadeNoWait");
    // Halfway through the one-second fade. The waiting command has not let the story on, so no
    // line is there; the other has recorded its line already, yet the background is held in both
    // cases.
    engine_->Advance(0.5);
    EXPECT_TRUE(AtStart());
    EXPECT_TRUE(Game().ParallaxEnable());  // the player's setting is never written by a fade
    EXPECT_EQ(Lines().size(), GetParam() ? 0u : 1u);
    engine_->Advance(1);
    EXPECT_FALSE(AtStart());
    EXPECT_EQ(Lines(), std::vector<std::string>{"faded"});
}
INSTANTIATE_TEST_SUITE_P(WaitUntilFinished, ParallaxBackground, testing::Bool());

// No view means no fade and no arrival: the backgrounds are never held.
TEST_F(ParallaxBackground, AFadeWithNoViewGoesOnAndNeverHoldsTheBackgrounds) {
    // Collects each hold or release a fade announces. It stays empty here because the command
    // names no view.
    std::vector<bool> raised;
    auto connection = GameManager::onParallaxDisable.Subscribe([&](bool off) { raised.push_back(off); });
    Run("FadeNowhere");
    EXPECT_EQ(Lines(), std::vector<std::string>{"faded"});
    engine_->Advance(1);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(AtStart());
}

TEST_F(ParallaxBackground, AFadeWithParallaxOffLeavesItOff) {
    Game().SetParallaxEnable(false);
    GameManager::onParallaxDisable.Raise(true);
    // Subscribed after the test's own raise, so only what the fade announces is collected. A
    // release at the end of the fade would set the backgrounds moving against the player's
    // setting.
    std::vector<bool> raised;
    auto connection = GameManager::onParallaxDisable.Subscribe([&](bool off) { raised.push_back(off); });
    Run("Fade");
    // Runs past the end of the one-second fade, so both its start and its end are covered.
    engine_->Advance(1.5);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(Game().ParallaxEnable());
    EXPECT_TRUE(AtStart());
}

}  // namespace
}  // namespace game::testing_support
