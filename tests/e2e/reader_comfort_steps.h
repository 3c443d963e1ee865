// Steps of the reader-comfort journeys: choosing a text size or speed and switching auto-advance
// from the settings popup (the catalogue's or the chapter HUD's), opening chapter 1 as a new
// player, and the dialogue box's parts in the chapter scene.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/chapter_hud.h"
#include "engine/game_object.h"
#include "engine/headless/headless_driver.h"
#include "engine/ui/text.h"
#include "flowchart/writer.h"
#include "story/dialog_box_sizer.h"
#include "story/say_dialog_new.h"
#include "story/writer_animator_player.h"
#include "ui/in_game_hud_controller.h"

namespace game::journey {

/// The text a settings row's value shows ("Normal"), or "" when the popup has no such row.
inline std::string SettingValue(engine::HeadlessDriver& driver, const std::string& button) {
    engine::GameObject* value = driver.GetEngine().Find(button + "Value");
    const auto* text = value ? value->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string();
}

/// Opens the settings from `settingsButton`, taps the row `button` until it shows `value`
/// (at most once round its values), and closes the popup.
inline ::testing::AssertionResult ChooseSetting(engine::HeadlessDriver& driver, const char* settingsButton,
                                                const std::string& button, const std::string& value) {
    if (!driver.Tap(settingsButton)) return ::testing::AssertionFailure() << "no " << settingsButton;
    driver.Advance(0.5);
    for (int taps = 0; taps < 4 && SettingValue(driver, button) != value; ++taps) {
        if (!driver.Tap(button)) return ::testing::AssertionFailure() << "no " << button << " in the settings";
        driver.Advance(0.1);
    }
    if (SettingValue(driver, button) != value)
        return ::testing::AssertionFailure() << button << " never read " << value;
    if (!driver.Tap(kSettingsCloseButtonObject)) return ::testing::AssertionFailure() << "no close button";
    driver.Advance(0.5);
    return ::testing::AssertionSuccess();
}

/// Lets the chapter's HUD bar come back (it slides in after a few seconds without a press, and
/// out a few seconds after one), so its buttons can be tapped; false when it never does.
inline bool WaitForHud(engine::HeadlessDriver& driver) {
    for (int step = 0; step < 60 && !InGameHUDController::isInGameMenuActive(); ++step) driver.Advance(0.25);
    driver.Advance(0.5);  // its slide
    return InGameHUDController::isInGameMenuActive();
}

/// From the catalogue as it opens: the story's book, then PLAY into chapter 1.
inline ::testing::AssertionResult PlayChapterOne(engine::HeadlessDriver& driver) {
    if (!driver.Tap("READ")) return ::testing::AssertionFailure() << "no READ";
    driver.Advance(1);
    if (!driver.Tap("PLAY")) return ::testing::AssertionFailure() << "no PLAY";
    driver.Advance(4);  // the chapter loads behind the loading screen, its start block 2 s later
    const std::string scene = driver.GetEngine().Scenes().ActiveSceneName();
    if (scene != "S1B1C1") return ::testing::AssertionFailure() << "the scene is " << scene;
    return ::testing::AssertionSuccess();
}

/// The chapter scene's dialogue box, its writer, its animator and its frame's sizer.
struct StoryBox {
    SayDialogNew* say = nullptr;
    flowchart::Writer* writer = nullptr;
    WriterAnimatorPlayer* animator = nullptr;
    DialogBoxSizer* sizer = nullptr;

    static StoryBox Of(engine::Engine& engine) {
        return {engine.FindObjectOfType<SayDialogNew>(true), engine.FindObjectOfType<flowchart::Writer>(true),
                engine.FindObjectOfType<WriterAnimatorPlayer>(true), engine.FindObjectOfType<DialogBoxSizer>(true)};
    }
    bool Found() const { return say && say->storyText.Get() && writer && animator && sizer; }
    engine::Text& Story() const { return *say->storyText.Get(); }
    /// The line as the reader sees it now.
    std::string Shown() const { return Story().PlainText(); }
    float FrameHeight() const { return sizer->gameObject().Rect().sizeDelta.y; }
};

}  // namespace game::journey
