// Texts laid out with the real fonts: line counts follow the text and the rect's width.
#include "engine/ui/text.h"

#include <gtest/gtest.h>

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
