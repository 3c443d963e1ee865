// Texts laid out with the real fonts: line counts follow the text and the rect's width.
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/log.h"
#include "ui_fixture.h"

namespace engine {
namespace {

class TextTest : public testing_ui::UiTest {
protected:
    TextTest() {
        engine.SetService<FontMetrics>(std::make_shared<FreeTypeFonts>());
        box = &Box(MakeCanvas(), "DialogTextDummy", {0, 0, 600, 400});
        text = &box->AddComponent<Text>();
    }
    static std::string Words(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += i ? " word" : "word";
        return s;
    }
    GameObject* box = nullptr;
    Text* text = nullptr;
};

TEST_F(TextTest, LineCountGrowsWithTheTextAtAFixedWidth) {
    int previous = 0;
    for (int words = 1; words <= 60; ++words) {
        text->text = Words(words);
        text->UpdateLayout();  // no frame needed: the count is read at once
        const int lines = text->LineCount();
        EXPECT_GE(lines, previous) << words << " words";
        previous = lines;
        for (const TextLine& line : text->Lines()) EXPECT_LE(line.width, 600) << line.text;
    }
    EXPECT_EQ((text->text = "word", text->LineCount()), 1);
    EXPECT_GE(previous, 5);  // enough for the dialogue box's largest size
}

TEST_F(TextTest, LayoutFollowsRectWidthAndStyle) {
    text->text = Words(30);
    const int wide = text->LineCount();
    box->Rect().sizeDelta.x = 300;
    const int narrow = text->LineCount();
    EXPECT_GT(narrow, wide);
    text->font.size = 18;
    EXPECT_LT(text->LineCount(), narrow);
    text->wrap = false;
    EXPECT_EQ(text->LineCount(), 1);
    text->text = "one\ntwo\nthree";
    EXPECT_EQ(text->LineCount(), 3);
}

// A text counted once, then changed: the next count is what is drawn after the change (capped at
// the limit asked), never the count kept from before; so is the height the count gives.
struct CountCase {
    const char* name;
    std::function<void(Text&, GameObject&)> change;
};
const CountCase kCountCases[] = {
    {"text_grows", [](Text& t, GameObject&) { t.text += " and then it goes on for a good many more words"; }},
    {"text_shrinks", [](Text& t, GameObject&) { t.text = "Short."; }},
    {"same_length_wider_letters", [](Text& t, GameObject&) { std::replace(t.text.begin(), t.text.end(), 'i', 'W'); }},
    {"rect_narrower", [](Text&, GameObject& box) { box.Rect().sizeDelta.x = 240; }},
    {"rect_wider", [](Text&, GameObject& box) { box.Rect().sizeDelta.x = 1000; }},
    {"font_larger", [](Text& t, GameObject&) { t.font.size = 64; }},
    {"font_smaller", [](Text& t, GameObject&) { t.font.size = 20; }},
    {"bold", [](Text& t, GameObject&) { t.font.bold = true; }},
    {"markup", [](Text& t, GameObject&) { t.text = "<size=60>" + t.text + "</size>"; }},
    {"not_ascii", [](Text& t, GameObject&) { t.text += " caf\u00e9 \u2014 na\u00efve"; }},
    {"wrap_off", [](Text& t, GameObject&) { t.wrap = false; }},
    {"blank_line_and_spacing", [](Text& t, GameObject&) { t.text += "\n\nAfter a blank line."; t.lineSpacing = 1.3f; }},
    // Unwrapped, the lines do not depend on the rect: counted so, then wrapped again at another width.
    {"wrap_back_on_narrower", [](Text& t, GameObject& box) {
         t.wrap = false;
         EXPECT_EQ(t.CountLines(99), 1);
         box.Rect().sizeDelta.x = 240;
         t.wrap = true;
     }},
};
class CachedCount : public TextTest, public testing::WithParamInterface<CountCase> {};

TEST_P(CachedCount, StaysTheDrawnCountWhenTheTextOrItsSizeChanges) {
    text->text = "This is it, Mira: the tide turns at midnight, and whatever the harbour keeps will be gone.";
    const int before = text->CountLines(99);  // counted, and kept, before anything is laid out
    const double heightBefore = text->Height();  // kept beside the count
    ASSERT_EQ(before, text->LineCount());
    ASSERT_EQ(heightBefore, text->UpdateLayout().height);
    GetParam().change(*text, *box);
    // Counted before anything lays the changed text out, then compared with the lines drawn.
    const int counted = text->CountLines(99);
    const int cappedLow = text->CountLines(3);
    const double height = text->Height();
    const int drawn = text->LineCount();
    EXPECT_EQ(counted, drawn) << "before the change: " << before;
    EXPECT_EQ(height, text->UpdateLayout().height);
    EXPECT_EQ(cappedLow, std::min(drawn, 3));
    EXPECT_EQ(text->CountLines(5), std::min(drawn, 5));
}
INSTANTIATE_TEST_SUITE_P(Cases, CachedCount, testing::ValuesIn(kCountCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(TextTest, ACountUpToALowLimitDoesNotAnswerAHigherOne) {
    text->text = Words(80);
    ASSERT_EQ(text->CountLines(2), 2);
    EXPECT_EQ(text->CountLines(50), text->LineCount());
    EXPECT_GT(text->CountLines(50), 2);
}

TEST_F(TextTest, PlainTextDropsMarkupTheLayoutReads) {
    text->text = "<b>Chapter</b> 1 of <color=red>8</color> <notatag>";
    EXPECT_EQ(text->PlainText(), "Chapter 1 of 8 <notatag>");
    text->richText = false;
    EXPECT_EQ(text->PlainText(), text->text);
}

TEST(TextWithoutFonts, HasNoLinesAndWarnsOnce) {
    Engine engine;
    GameObject& o = engine.Scenes().Persistent().CreateObject("Label");
    auto& text = o.AddComponent<Text>();
    text.text = "hello";
    log::Capture capture;
    log::SetEcho(false);
    EXPECT_EQ(text.LineCount(), 0);
    EXPECT_EQ(text.LineCount(), 0);
    log::SetEcho(true);
    EXPECT_EQ(capture.Count(log::Level::Warning, "no FontMetrics service"), 1u) << capture.Text();
    EXPECT_EQ(text.PlainText(), "hello");
}

}  // namespace
}  // namespace engine
