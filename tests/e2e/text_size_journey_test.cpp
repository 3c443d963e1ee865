// Text size as a reader changes it, headless on the real content: chosen in the catalogue's
// settings and kept across a restart (in the preferences, the progress file untouched), then
// switched through small, normal, large and extra large in chapter 1's own settings while a long
// line is shown. At each size the box's text, its hidden twin, the name plate and the options are
// drawn at the size's scale, the box takes the size its drawn lines call for and never lets them
// out; the book's longest line at extra large stays inside the box (and a line twice as long,
// for which the box grows past its largest size, and one too long for the tallest box, which is
// drawn smaller), and so do the options.
#include <gtest/gtest.h>

#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"
#include "e2e/reader_comfort_steps.h"

#include <string>
#include <vector>

#include "content/chapter_scene.h"
#include "engine/files.h"
#include "engine/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_layout.h"

namespace game {
namespace {

using AnimState = WriterAnimatorPlayer::AnimState;

AnimState SizeFor(int drawnLines) {
    if (drawnLines < 3) return AnimState::S_1;
    if (drawnLines < 5) return AnimState::S_2;
    return AnimState::S_3;
}

// The box's story text is built at 40, the name at 38, the option labels at 38 (theme.json's scales).
struct SizeRow {
    const char* value;
    int story, name, option;
};
const SizeRow kSizes[] = {
    {"Small", 34, 32, 32},
    {"Normal", 40, 38, 38},
    {"Large", 48, 46, 46},
    {"Extra large", 56, 53, 53},
};

// The longest line of the shipped book as a reader sees it, with the longest name a player may type.
constexpr const char* kLongestName = "Maximiliana Rose";
constexpr const char* kLongestLine =
    "The town clock strikes half past eleven as Maximiliana Rose hurries into the old railway station, the sketch "
    "folded in her pocket.";
constexpr const char* kLongLineStart = "Gran's bakery has stood on Quay Street";

class TextSizeJourney : public journey::GameJourney {
protected:
    // "OptionTemplates/OptionTemplate/Label": the chapter scene's object of the first name, shown
    // or not, then the path below it.
    engine::Text* TextOf(const std::string& path) {
        engine::Scene* scene = driver_->GetEngine().Scenes().ActiveScene();
        const auto slash = path.find('/');
        engine::GameObject* o = scene ? scene->FindDeep(path.substr(0, slash)) : nullptr;
        if (o && slash != std::string::npos) o = o->Find(path.substr(slash + 1));
        return o ? o->GetComponent<engine::Text>() : nullptr;
    }
    // The HUD slides in after a moment without taps; its settings button is on it.
    ::testing::AssertionResult ChooseInChapter(const std::string& value) {
        if (!journey::WaitForHud(*driver_)) return ::testing::AssertionFailure() << "the HUD never came";
        return journey::ChooseSetting(*driver_, kHUDSettingsButtonObject, kTextSizeButtonObject, value);
    }
    // What the reader sees of the box: every line drawn lies inside the frame's text area.
    void ExpectLinesInsideTheBox(const journey::StoryBox& box) {
        const engine::Text& story = box.Story();
        const int lines = story.LineCount();
        EXPECT_EQ(box.animator->currentState, SizeFor(lines)) << lines << " lines drawn";
        EXPECT_EQ(box.animator->dialogTextDummy.Get()->LineCount(), lines);  // measured as drawn
        driver_->Advance(1);  // the frame moves to its height over a fraction of a second
        const engine::Rect area = engine::ScreenRect(story.gameObject());
        EXPECT_LE(story.UpdateLayout().height, area.height + 0.5) << lines << " lines in " << area.height;
        EXPECT_LE(area.y + area.height, engine::kCanvasHeight - 170);  // below the HUD bar
    }
};

TEST_F(TextSizeJourney, EachSizeDrawsTheBoxNamePlateAndOptionsAndKeepsTheLinesInside) {
    driver_->Advance(3);
    ASSERT_TRUE(journey::ChooseSetting(*driver_, "SettingsButton", kTextSizeButtonObject, "Large"));
    auto* prefs = driver_->GetEngine().Service<engine::Preferences>();
    EXPECT_EQ(prefs->GetInt("TextSize"), 2);
    driver_->Restart();  // kept across a restart, in the preferences and not the progress file
    const auto progress = engine::ReadText(folder_ / "PlayerData.json");
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->find("TextSize"), std::string::npos);
    driver_->Advance(3);
    ASSERT_TRUE(journey::PlayChapterOne(*driver_));
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, kLongestName));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, kLongLineStart));
    const journey::StoryBox box = journey::StoryBox::Of(driver_->GetEngine());
    ASSERT_TRUE(box.Found());
    for (int frame = 0; frame < 600 && !box.writer->IsWaitingForInput(); ++frame) driver_->Advance(1.0 / 60);
    EXPECT_EQ(box.Story().font.size, 48);  // the size chosen before the restart

    // Switched in the chapter with the line shown: the open box measures it again.
    std::vector<int> lineCounts;
    for (const SizeRow& row : kSizes) {
        SCOPED_TRACE(row.value);
        ASSERT_TRUE(ChooseInChapter(row.value));
        EXPECT_EQ(box.Story().font.size, row.story);
        EXPECT_EQ(box.animator->dialogTextDummy.Get()->font.size, row.story);
        EXPECT_EQ(TextOf("SayDialog/NamePlate/NameText")->font.size, row.name);
        EXPECT_EQ(TextOf("OptionTemplates/OptionTemplate/Label")->font.size, row.option);
        ExpectLinesInsideTheBox(box);
        lineCounts.push_back(box.Story().LineCount());
    }
    // Larger text takes more lines for the same words, and the box follows.
    for (std::size_t i = 1; i < lineCounts.size(); ++i) EXPECT_GE(lineCounts[i], lineCounts[i - 1]);
    EXPECT_GT(lineCounts.back(), lineCounts.front());

    // Extra large is on: the options of the first choice, copied from the templates, fit their buttons.
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Open it right away"));
    driver_->Advance(1);
    for (const char* option : {"MenuDialog/Option0/Label", "MenuDialog/Option1/Label"}) {
        SCOPED_TRACE(option);
        engine::Text* label = TextOf(option);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->font.size, 53);
        const engine::Rect button = engine::ScreenRect(*label->gameObject().Parent());
        EXPECT_LE(label->UpdateLayout().height, button.height);
        EXPECT_LE(button.y + button.height, engine::kCanvasHeight - 170);
    }
}

TEST_F(TextSizeJourney, TheBooksLongestLineAndLongerOnesAtExtraLargeStayInsideTheBox) {
    driver_->Advance(3);
    ASSERT_TRUE(journey::ChooseSetting(*driver_, "SettingsButton", kTextSizeButtonObject, "Extra large"));
    ASSERT_TRUE(journey::PlayChapterOne(*driver_));
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, kLongestName));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, kLongLineStart));
    const journey::StoryBox box = journey::StoryBox::Of(driver_->GetEngine());
    ASSERT_TRUE(box.Found());
    // The box says the longest line as a Say would, with the name plate showing the longest name.
    box.say->SetCharacterName(kLongestName, engine::Color::White());
    box.say->Say(kLongestLine, true, true, false, false, false, "", nullptr);
    for (int frame = 0; frame < 900 && !box.writer->IsWaitingForInput(); ++frame) driver_->Advance(1.0 / 60);
    ASSERT_EQ(box.Shown(), kLongestLine);
    EXPECT_GE(box.Story().LineCount(), 5);  // past the largest size's line count: the box grows
    ExpectLinesInsideTheBox(box);
    // A line an author may yet write, twice as long: more lines than the largest size holds, so
    // the box grows to them.
    const std::string twice = std::string(kLongestLine) + " " + kLongestLine;
    box.say->Say(twice, true, true, false, false, false, "", nullptr);
    for (int frame = 0; frame < 900 && !box.writer->IsWaitingForInput(); ++frame) driver_->Advance(1.0 / 60);
    ASSERT_EQ(box.Shown(), twice);
    EXPECT_GT(box.FrameHeight(), box.sizer->heights[3]);
    ExpectLinesInsideTheBox(box);

    // Four times as long is more than the tallest box holds at this size: that line is drawn
    // smaller until it fits, and the next line has the chosen size again.
    const std::string fourTimes = twice + " " + twice;
    box.say->Say(fourTimes, true, true, false, false, false, "", nullptr);
    for (int frame = 0; frame < 1800 && !box.writer->IsWaitingForInput(); ++frame) driver_->Advance(1.0 / 60);
    ASSERT_EQ(box.Shown(), fourTimes);
    EXPECT_LT(box.Story().font.size, 56);
    EXPECT_LE(box.FrameHeight(), box.sizer->maxHeight);
    EXPECT_GT(box.FrameHeight(), box.sizer->maxHeight * 0.8f);  // near the tallest: shrunk no more than needed
    ExpectLinesInsideTheBox(box);
    box.say->Say(kLongestLine, true, true, false, false, false, "", nullptr);
    for (int frame = 0; frame < 900 && !box.writer->IsWaitingForInput(); ++frame) driver_->Advance(1.0 / 60);
    EXPECT_EQ(box.Story().font.size, 56);
    ExpectLinesInsideTheBox(box);

    engine::Text* name = TextOf("SayDialog/NamePlate/NameText");
    ASSERT_NE(name, nullptr);
    const engine::Rect plate = engine::ScreenRect(*name->gameObject().Parent());
    EXPECT_LE(name->Lines().front().width, plate.width);
    EXPECT_LE(name->UpdateLayout().height, plate.height);
}

}  // namespace
}  // namespace game
