// An author writes a chapter as a story script in a copy of the content: the game plays it (its
// script before any JSON of the same scene), a script with mistakes is refused with every mistake
// at its line, and storyctl compiles, decompiles and checks scripts as it does JSON.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/chapter_scene.h"
#include "e2e/journey_fixture.h"
#include "content/game_boot.h"
#include "engine/boot.h"
#include "engine/headless/headless_driver.h"
#include "engine/log.h"
#include "support/child_process.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing_support::RunCommand;

// A small first chapter: a line, a question whose second option has lines of its own.
constexpr const char* kChapter = R"(// Chapter 1 as an author would start it.
characters: Player, Theo
start: Start
var playerName = "Mira" public

== Start
save Start id 1 start
Snow on the bakery windows.
Theo (grin): Morning, {$playerName}!
What now?
* Open the shop -> Shop
* Read the letter
    Player: Not yet. First the letter.
    -> Shop

== Shop
The shop bell rings.
)";

// Each test works in a folder of its own: a copy of the content in folder_/content and the
// player's data in folder_/data. A test may therefore add or overwrite chapter files without
// touching the shipped ones. driver_ stays null until BootAndEnterChapter, so the helpers that
// read the transcript or tap need that call first.
class StoryScriptAuthoring : public testing::Test {
protected:
    void SetUp() override {
        engine::log::SetEcho(false);
        folder_ = journey::CopyOfTheContent("story-script");
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, which
        // turns the log echo back on.
        ASSERT_FALSE(folder_.empty());
        content_ = folder_ / "content";
    }
    void TearDown() override {
        // The driver runs on folder_/data, so it is destroyed before the folder is deleted. Left
        // to the member's own destructor, it would outlive its data folder.
        driver_.reset();
        fs::remove_all(folder_);
        engine::log::SetEcho(true);
    }

    void WriteChapter(const std::string& file, const std::string& text) {
        // The stream is a temporary: it closes at the end of this statement, so the text is on
        // disk before a later boot or storyctl run reads it. A file of the same name is replaced.
        std::ofstream(content_ / "chapters" / file) << text;
    }
    // Enters the chapter directly by its scene name, with no taps through the catalogue. The tests
    // write their chapter files before this call.
    void BootAndEnterChapter() {
        driver_ = std::make_unique<engine::HeadlessDriver>(journey::BootOnContent(content_), folder_ / "data",
                                                           engine::WallTime{});
        driver_->Advance(1);
        ASSERT_TRUE(driver_->GetEngine().Scenes().LoadScene("S1B1C1"));
        driver_->Advance(2.1);  // the start block runs two seconds after the load
    }
    std::vector<std::string> Transcript() const {
        std::vector<std::string> lines;
        for (const auto& entry : driver_->TranscriptEntries()) lines.push_back(engine::FormatTranscriptEntry(entry));
        return lines;
    }
    bool Said(const std::string& part) const {
        const auto lines = Transcript();
        // Matches a part of a line, so a caller may leave out the speaker's name. Options offered
        // in a menu count as well as spoken lines.
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // Tries the label before each tap on the story, so a control already shown is tapped at once.
    // It gives up after 30 rounds of half a second, 15 seconds of game time. On success no time
    // has passed since the tap, so the caller must advance the driver itself.
    bool TapThroughTo(const std::string& label) {
        for (int taps = 0; taps < 30; ++taps) {
            if (driver_->Tap(label)) return true;
            driver_->TapScreen();
            driver_->Advance(0.5);
        }
        return false;
    }
    std::string Storyctl(const std::string& arguments) { return std::string(STORYCTL_PATH) + " " + arguments; }

    fs::path folder_, content_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

TEST_F(StoryScriptAuthoring, TheGamePlaysTheScriptBeforeTheJsonOfTheSameScene) {
    WriteChapter("S1B1C1.story", kChapter);
    // The JSON has a block of the same name but no menu, so if it were the one played, the option
    // tapped below would never appear.
    WriteChapter("S1B1C1.json", R"({"blocks": [{"name": "Start", "commands": [{"type": "Say", "storyText": "From the JSON."}]}]})");
    BootAndEnterChapter();
    ASSERT_TRUE(TapThroughTo("Read the letter")) << testing::PrintToString(Transcript());
    EXPECT_TRUE(Said("Snow on the bakery windows.")) << testing::PrintToString(Transcript());
    // Written as "Theo (grin): Morning, {$playerName}!": the transcript leaves out the "(grin)"
    // and has the variable replaced by the value the script declares, "Mira".
    EXPECT_TRUE(Said("Theo: Morning, Mira!")) << testing::PrintToString(Transcript());
    EXPECT_TRUE(Said("Open the shop")) << testing::PrintToString(Transcript());
    EXPECT_FALSE(Said("From the JSON."));
    driver_->Advance(1);
    // The option's own line, then its jump.
    for (int taps = 0; taps < 10 && !Said("The shop bell rings."); ++taps) {
        driver_->TapScreen();
        driver_->Advance(0.5);
    }
    EXPECT_TRUE(Said("Not yet. First the letter.")) << testing::PrintToString(Transcript());
    EXPECT_TRUE(Said("The shop bell rings.")) << testing::PrintToString(Transcript());
}

TEST_F(StoryScriptAuthoring, AScriptWithMistakesIsRefusedWithEachAtItsLineAndCheckListsThem) {
    WriteChapter("S1B1C1.story", "characters: Player, Theo\n== Start\nsave Start id 1 start\nThoe: Hi.\n-> Shp\n"
                                 "== Shop\nHello.\n");
    // The capture has to exist before the boot, or errors logged while the chapter loads would not
    // be counted.
    engine::log::Capture capture;
    BootAndEnterChapter();
    EXPECT_TRUE(driver_->TextVisible(kChapterErrorText));
    const std::string file = (content_ / "chapters" / "S1B1C1.story").string();
    // A count of exactly one for both messages shows that the first mistake does not hide the
    // second and that neither is logged twice.
    EXPECT_EQ(capture.Count(engine::log::Level::Error, file + ":4:1: block \"Start\": unknown speaker \"Thoe\""), 1u)
        << capture.Text();
    EXPECT_EQ(capture.Count(engine::log::Level::Error,
                            file + ":5:4: block \"Start\": there is no block named \"Shp\"; did you mean \"Shop\"?"),
              1u)
        << capture.Text();

    const auto check = RunCommand(Storyctl("check --content '" + content_.string() + "'"));
    EXPECT_EQ(check.code, 1) << check.output;
    EXPECT_NE(check.output.find("error: " + file + ":4:1: block \"Start\": unknown speaker \"Thoe\""), std::string::npos)
        << check.output;
    EXPECT_NE(check.output.find("error: " + file + ":5:4: block \"Start\""), std::string::npos) << check.output;
}

TEST_F(StoryScriptAuthoring, StoryctlDecompilesAndCompilesBackToTheSameChapter) {
    const fs::path example = fs::path(STORY_SOURCE_DIR) / "docs" / "examples" / "content" / "chapters" / "S1B1C1.json";
    const fs::path script = folder_ / "example.story", json = folder_ / "example.json";
    const auto decompiled = RunCommand(Storyctl("decompile '" + example.string() + "' -o '" + script.string() + "'"));
    ASSERT_EQ(decompiled.code, 0) << decompiled.output;
    const auto compiled = RunCommand(Storyctl("compile '" + script.string() + "' -o '" + json.string() + "'"));
    ASSERT_EQ(compiled.code, 0) << compiled.output;
    // Parsed values are compared, not text: indentation and the order of keys in an object make no
    // difference, the order of blocks and commands does.
    std::ifstream original(example), back(json);
    EXPECT_EQ(nlohmann::json::parse(back), nlohmann::json::parse(original));

    // A script with a mistake is not compiled: the mistake is told at its line, nothing is written.
    std::ofstream(script) << "characters: Theo\n== Start\nTheo: Hi.\n* Go\n";
    // Removes the result of the successful compile above. Otherwise the last check would find that
    // old file and could not tell whether the refused run wrote one.
    fs::remove(json);
    const auto refused = RunCommand(Storyctl("compile '" + script.string() + "' -o '" + json.string() + "'"));
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.output.find(script.string() + ":4:1: block \"Start\": unclosed choice"), std::string::npos)
        << refused.output;
    EXPECT_FALSE(fs::exists(json));
}

}  // namespace
}  // namespace game
