// A story played as a player would: lines, speakers and options in the transcript, a hidden
// option keeping its button, and a substituted name that holds a tag shown as it stands.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/headless/play_script.h"
#include "presentation_scene.h"

namespace presentation_test {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

class StoryPresentation : public SceneTest {};

TEST_F(StoryPresentation, PlaysLinesSpeakersAndTheChosenOption) {
    Boot("story.json");
    std::ostringstream out;
    const auto result = driver->Run(engine::ParsePlayScript(ReadFile(DataFile("story.play"))), out);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(Transcript(), Lines(ReadFile(DataFile("story.transcript"))));

    // The player's name held a wait tag: it reached the story text as text and stalled nothing.
    EXPECT_EQ(Get<engine::Text>("StoryText").text, "Black, {w=60}Ann.");
    EXPECT_EQ(Get<engine::Text>("NameText").text, "Rowan");
    EXPECT_FALSE(Get<flowchart::MenuDialog>("MenuDialog").IsActive());
    // The line's {m=Served} told the flowchart, whose handler block ran.
    EXPECT_TRUE(Get<flowchart::Flowchart>("Story").GetBooleanVariable("served"));
}

TEST_F(StoryPresentation, AHiddenOptionTakesItsButton) {
    Boot("story.json");
    for (int i = 0; i < 4; ++i) driver->TapScreen();
    auto& menu = Get<flowchart::MenuDialog>("MenuDialog");
    ASSERT_TRUE(menu.IsActive());
    EXPECT_EQ(menu.NextOptionIndex(), 3);
    EXPECT_EQ(menu.DisplayedOptionsCount(), 2);
    EXPECT_TRUE(driver->IsShown("Option0"));
    EXPECT_FALSE(driver->IsShown("Option1"));  // "Secret"
    EXPECT_EQ(Get<engine::Text>("Option2/Label").text, "Coffee for {w=60}Ann");
    EXPECT_EQ(menu.OptionTarget(2)->Name(), "Coffee");

    // A tap on the story while the options show is dropped; the line stays.
    driver->TapScreen();
    EXPECT_EQ(Transcript().size(), 5u);
    EXPECT_TRUE(driver->Tap("Tea, please"));
    driver->Advance(0.1);
    EXPECT_EQ(Transcript().back(), "Rowan: Milk, no sugar.");
    EXPECT_EQ(menu.NextOptionIndex(), 0);
}

}  // namespace
}  // namespace presentation_test
