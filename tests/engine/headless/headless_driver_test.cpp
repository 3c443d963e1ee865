// The headless driver: taps by name and label, screen taps, restarts on the same data folder and
// scripts that stop at the first failed expectation.
#include "engine/headless/headless_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/files.h"
#include "engine/font.h"
#include "engine/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

namespace fs = std::filesystem;
using engine::HeadlessDriver;

// A menu with a PLAY button that opens a panel, and a counter of screen taps kept in preferences.
struct TapCounter : engine::Component {
    // Counts a press only if the event system has not marked it as consumed, so a tap that lands
    // on PLAY adds nothing.
    void Update() override {
        if (GetEngine().GetInput().PointerDown() && !engine::EventSystem::Of(GetEngine()).TapConsumed()) ++taps;
    }
    // Held in the component alone, so a newly booted menu starts from 0 again, unlike "Plays",
    // which goes through the preferences.
    int taps = 0;
};

// Builds the whole program for the driver, which takes this function as its way to boot. State
// that must outlive a restart has to come from the folder or the clock passed in; the scene is
// built anew.
std::unique_ptr<engine::Engine> BootMenu(const fs::path& folder, std::shared_ptr<engine::WallClock> clock) {
    auto engine = std::make_unique<engine::Engine>(engine::EngineConfig{folder});
    engine->SetWallClock(std::move(clock));
    engine->SetService(std::make_shared<engine::Preferences>(folder / "preferences.json"));
    // The type is named so that the service is registered under the FontMetrics interface and not
    // under the concrete font class.
    engine->SetService<engine::FontMetrics>(std::make_shared<engine::FreeTypeFonts>());
    engine->Scenes().Register("Menu", [](engine::Scene& scene) {
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<TapCounter>();
        auto& button = canvas.CreateChild("PlayButton");
        button.Rect().sizeDelta = {300, 120};
        button.AddComponent<engine::Image>();
        auto& label = button.CreateChild("Label");
        label.Rect().Stretch();
        label.AddComponent<engine::Text>().text = "PLAY";
        auto& panel = canvas.CreateChild("ChapterPanel");
        panel.Rect().Stretch();
        panel.AddComponent<engine::Text>().text = "Chapter 1 of 3";
        // Hidden only after its text is set, so showing the panel is enough to make the chapter
        // text visible.
        panel.SetActive(false);
        auto& b = button.AddComponent<engine::Button>();
        engine::Weak<engine::GameObject> shown(&panel);
        b.onClick.Add(&b, [shown, &scene] {
            shown->SetActive(true);
            auto* prefs = scene.GetEngine().Service<engine::Preferences>();
            // With nothing stored yet the count reads as 0, so the first press stores 1.
            prefs->SetInt("Plays", prefs->GetInt("Plays") + 1);
        });
    });
    engine->Scenes().LoadScene("Menu");
    return engine;
}

class HeadlessDriverTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart. Ids are reused, so a
        // folder left by an earlier run is removed before a new one is created.
        folder = fs::temp_directory_path() / ("driver-test-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(HeadlessDriverTest, TapsByNameOrLabelAndTapsTheScreenAwayFromButtons) {
    HeadlessDriver driver(BootMenu, folder, std::chrono::system_clock::now());
    EXPECT_FALSE(driver.TextVisible("Chapter 1 of"));
    // Found by its label here; the object itself is called PlayButton, the name the restart test
    // taps.
    EXPECT_TRUE(driver.Tap("PLAY"));
    EXPECT_TRUE(driver.TextVisible("Chapter 1 of"));
    EXPECT_TRUE(driver.IsShown("ChapterPanel"));
    EXPECT_FALSE(driver.Tap("Nothing"));
    auto* counter = driver.GetEngine().FindObjectOfType<TapCounter>();
    driver.TapScreen();
    // Just the screen tap counts: the tap on PLAY was consumed by the button, and the tap on
    // "Nothing" found no target.
    EXPECT_EQ(counter->taps, 1);
}

TEST_F(HeadlessDriverTest, RestartKeepsTheDataFolderAndTheWallClock) {
    HeadlessDriver driver(BootMenu, folder, std::chrono::system_clock::now());
    driver.Tap("PlayButton");
    driver.MoveClock(std::chrono::hours(2));
    // Read after the two-hour move, so the exact comparison below shows both that the shift
    // survives the restart and that this clock does not run on by itself.
    auto before = driver.Clock().Now();
    driver.Restart();
    // The open panel was scene state and is gone, while the count of plays comes back from the
    // preferences file.
    EXPECT_FALSE(driver.IsShown("ChapterPanel"));
    EXPECT_EQ(driver.GetEngine().Service<engine::Preferences>()->GetInt("Plays"), 1);
    EXPECT_EQ(driver.GetEngine().Clock().Now(), before);
}

TEST_F(HeadlessDriverTest, AScriptStopsAtTheFirstFailedExpectationWithItsLine) {
    HeadlessDriver driver(BootMenu, folder, std::chrono::system_clock::now());
    std::ostringstream out;
    auto script = engine::ParsePlayScript(
        "# comment\n"
        "advance 0.5\n"
        "tap PLAY\n"
        "expect-text Chapter 1 of\n"
        "expect-shown NotEnoughKeysPopup\n"
        "tap PLAY\n");
    auto result = driver.Run(script, out);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.line, 5);
    EXPECT_NE(result.message.find("NotEnoughKeysPopup"), std::string::npos);
    EXPECT_EQ(driver.GetEngine().Service<engine::Preferences>()->GetInt("Plays"), 1);  // stopped there
}

TEST_F(HeadlessDriverTest, TapUntilTapsTheScreenUntilTheTextShowsOrGivesUp) {
    HeadlessDriver driver(BootMenu, folder, std::chrono::system_clock::now());
    auto* counter = driver.GetEngine().FindObjectOfType<TapCounter>();
    engine::GameObject* panel = driver.GetEngine().Scenes().GetScene("Menu")->FindDeep("ChapterPanel");
    // The panel opens on the third tap of the screen, as a line after two others would.
    struct OpensAfterTaps : engine::Component {
        TapCounter* counter = nullptr;
        engine::GameObject* panel = nullptr;
        void Update() override {
            if (counter->taps >= 3) panel->SetActive(true);
        }
    };
    auto& opener = counter->gameObject().AddComponent<OpensAfterTaps>();
    // Update uses both pointers without a null check, so they must be set before the script below
    // runs any frames.
    opener.counter = counter;
    opener.panel = panel;
    std::ostringstream out;
    EXPECT_TRUE(driver.Run(engine::ParsePlayScript("tap-until Chapter 1 of\n"), out).ok);
    // Exactly three: the step has to look for the text after each tap, or it would tap a fourth
    // time with the panel already open.
    EXPECT_EQ(counter->taps, 3);

    // No text in the menu contains "Chapter 9", so the step must end by giving up, with the wanted
    // text quoted in its message.
    auto never = driver.Run(engine::ParsePlayScript("tap-until Chapter 9\n"), out);
    EXPECT_FALSE(never.ok);
    EXPECT_NE(never.message.find("'Chapter 9' never showed"), std::string::npos) << never.message;
}

TEST(PlayScript, ReportsUnknownStepsAndBadArguments) {
    auto script = engine::ParsePlayScript(
        "advance soon\nwave hello\ntap\nclock +2h\nswipe up\ndrag far\nswipe left\ndrag -300 40\n"
        "hold\nhold 0.5\nhold long\n");
    // Of the eleven script lines, 1, 2, 3, 5, 6 and 11 are wrong. Parsing goes on after each
    // error, so one pass reports all six.
    ASSERT_EQ(script.errors.size(), 6u);
    EXPECT_EQ(script.errors[0], "line 1: 'advance' needs a number of seconds, got 'soon'");
    EXPECT_EQ(script.errors[1], "line 2: unknown step 'wave'");
    EXPECT_EQ(script.errors[2], "line 3: 'tap' needs an argument");
    EXPECT_EQ(script.errors[3], "line 5: 'swipe' goes left or right, got 'up'");
    EXPECT_EQ(script.errors[4], "line 6: 'drag' needs a distance DX [DY] in canvas units, got 'far'");
    EXPECT_EQ(script.errors[5], "line 11: 'hold' takes a number of seconds to keep the finger down, got 'long'");
    ASSERT_EQ(script.steps.size(), 5u);
    EXPECT_EQ(script.steps[0].verb, engine::StepVerb::Clock);
    EXPECT_LT(script.steps[1].dx, 0);  // a swipe to the left moves the finger left
    EXPECT_EQ(script.steps[2].dx, -300);
    EXPECT_EQ(script.steps[2].dy, 40);
    EXPECT_EQ(script.steps[3].seconds, 1);  // a hold long enough for tap-and-hold when none is named
    EXPECT_EQ(script.steps[4].seconds, 0.5);
}

}  // namespace
