// The writer: glyphs over time, tags as markup, waits, input, instant mode and its two hooks.
#include "flowchart/writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/text.h"

namespace flowchart {
namespace {

using engine::Engine;

// Records the hook calls of the writer on its object, in order, beside the writer's own events.
struct HookRecorder : engine::Component, WriterHooks {
    std::vector<std::string>* log = nullptr;
    Writer* writer = nullptr;
    void NewWriteBlock(const std::string& words, TokenType previous) override {
        log->push_back("block '" + words + "' after " + std::string(TokenTypeName(previous)));
    }
    void EndWriting() override { log->push_back(writer->IsWriting() ? "end-hook while writing" : "end-hook"); }
};

class WriterTest : public testing::Test {
protected:
    void SetUp() override {
        engine.Scenes().Register("S", [](engine::Scene& s) { s.CreateObject("box").AddComponent<Writer>(); });
        engine.Scenes().LoadScene("S");
        engine.Frame(Engine::kStepSeconds);
        box = engine.Find("box");
        writer = box->GetComponent<Writer>();
    }
    // Writes and counts completions.
    void Write(std::string_view text, bool waitForInput = false) {
        writer->Write(text, true, waitForInput, [this] { ++completions; });
    }
    // Advances by whole 60 Hz frames (the engine's Advance rounds the same way).
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(Engine::kStepSeconds);
    }

    Engine engine;
    engine::GameObject* box = nullptr;
    Writer* writer = nullptr;
    int completions = 0;
};

TEST_F(WriterTest, WritesGlyphsAtItsSpeedAndCompletesOnce) {
    writer->writingSpeed = 10;  // a glyph every 6 frames
    Write("Héllo");
    EXPECT_EQ(writer->DisplayText(), "");
    Frames(6);
    EXPECT_EQ(writer->DisplayText(), "H");
    Frames(12);
    EXPECT_EQ(writer->DisplayText(), "Hél");  // a two-byte glyph is one glyph
    EXPECT_TRUE(writer->IsWriting());
    Frames(12);
    EXPECT_EQ(writer->DisplayText(), "Héllo");
    EXPECT_FALSE(writer->IsWriting());
    Frames(30);
    EXPECT_EQ(completions, 1);
}

TEST_F(WriterTest, SpeedTagsAndTimedWaitsTakeTheirTime) {
    writer->writingSpeed = 10;
    Write("{s=20}ab{/s}c{w=0.5}d");
    Frames(6);  // 0.1 s: a and b at 20 per second
    EXPECT_EQ(writer->DisplayText(), "ab");
    Frames(6);  // c at the default speed again
    EXPECT_EQ(writer->DisplayText(), "abc");
    Frames(30 + 5);  // the wait, then not quite the next glyph
    EXPECT_EQ(writer->DisplayText(), "abc");
    Frames(1);
    EXPECT_EQ(writer->DisplayText(), "abcd");
    EXPECT_EQ(completions, 1);
}

TEST_F(WriterTest, PausesAfterPunctuationOnlyInsidePunctuationTags) {
    writer->writingSpeed = 0;
    writer->punctuationPause = 0.25f;
    Write("{p}A. B{/p}. C");
    EXPECT_EQ(writer->DisplayText(), "A.");
    Frames(15);
    EXPECT_EQ(writer->DisplayText(), "A. B. C");
    EXPECT_EQ(completions, 1);
}

TEST_F(WriterTest, StylesBecomeMarkupClosedWhileWriting) {
    writer->writingSpeed = 10;
    Write("{b}ab{/b} {color=red}r{i}x{/color}{/x}{size=40}{/size}");
    Frames(6);
    EXPECT_EQ(writer->DisplayText(), "<b>a</b>");
    writer->OnNextLineEvent();  // skip to the end
    Frames(1);
    EXPECT_EQ(writer->DisplayText(), "<b>ab</b> <color=red>r<i>x</color>{/x}<size=40></size></i>");
    EXPECT_EQ(completions, 1);
}

TEST_F(WriterTest, WaitsForInputAndClearsOnRequest) {
    writer->writingSpeed = 0;
    Write("one{wi}two{wc}three{c}{b}four", true);
    EXPECT_EQ(writer->DisplayText(), "one");
    EXPECT_TRUE(writer->IsWaitingForInput());
    Frames(60);
    EXPECT_EQ(writer->DisplayText(), "one");
    writer->OnNextLineEvent();
    Frames(1);
    EXPECT_EQ(writer->DisplayText(), "onetwo");
    writer->OnNextLineEvent();
    Frames(1);
    EXPECT_EQ(writer->DisplayText(), "<b>four</b>");  // {wc} and {c} cleared; the end waits for a click
    EXPECT_TRUE(writer->IsWaitingForInput());
    EXPECT_EQ(completions, 0);
    writer->OnNextLineEvent();
    Frames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(WriterTest, ANextLineRequestSkipsToTheNextWaitForInput) {
    writer->writingSpeed = 10;
    Write("abc{w=5}def{wi}gh");
    Frames(6);
    writer->OnNextLineEvent();
    Frames(1);
    EXPECT_EQ(writer->DisplayText(), "abcdef");  // the timed wait was skipped too
    EXPECT_TRUE(writer->IsWaitingForInput());
    writer->OnNextLineEvent();
    Frames(6);
    EXPECT_EQ(writer->DisplayText(), "abcdefg");  // back to the writer's speed
}

TEST_F(WriterTest, InstantModeWritesAtOnceButKeepsInputWaitsUnlessTold) {
    writer->instant = true;
    Write("a{w=9}b{wi}c", true);
    EXPECT_EQ(writer->DisplayText(), "ab");
    writer->OnNextLineEvent();
    Frames(1);
    EXPECT_EQ(writer->DisplayText(), "abc");
    EXPECT_EQ(completions, 0);  // the click at the end of the line is still awaited

    writer->instantSkipsInputWaits = true;
    Write("a{wc}b{wi}c", true);  // completes inside Write, with no frame
    EXPECT_EQ(writer->DisplayText(), "bc");
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(WriterTest, CallsItsHooksBeforeWordsAndAtTheEndBeforeAnnouncingIt) {
    std::vector<std::string> log;
    auto& hooks = box->AddComponent<HookRecorder>();
    hooks.log = &log;
    hooks.writer = writer;
    auto connection = Writer::onWriterState.Subscribe([&](Writer&, WriterState s) {
        if (s == WriterState::End) log.push_back("end-event");
    });
    writer->writingSpeed = 0;
    writer->Write("a{b}b{/b}c{wc}d{x}e", true, false, [&] { log.push_back("complete"); });
    writer->OnNextLineEvent();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"block 'a' after none", "block 'b' after b", "block 'c' after /b",
                                             "block 'd' after wc", "end-hook", "end-event", "complete"}));
    EXPECT_EQ(writer->DisplayText(), "d");
}

// Clears the writer at the end of every text, as a box that closes after its line does.
struct ClearingHook : engine::Component, WriterHooks {
    Writer* writer = nullptr;
    bool clear = true;
    void NewWriteBlock(const std::string&, TokenType) override {}
    void EndWriting() override {
        if (clear) writer->Clear();
    }
};

// Instant lines move their words into the output instead of copying them: what the target shows
// must stay the same, for a line after a line, a continued line, and a box cleared at the end.
TEST_F(WriterTest, InstantLinesShowWhatTheyWroteOrWhatTheEndHookLeft) {
    auto& target = box->AddComponent<engine::Text>();
    auto& hook = box->AddComponent<ClearingHook>();
    hook.writer = writer;
    hook.clear = false;
    writer->instant = true;
    writer->instantSkipsInputWaits = true;
    Write("first line");
    EXPECT_EQ(target.text, "first line");
    Write("second");
    EXPECT_EQ(target.text, "second");
    writer->Write(", continued", false, false, nullptr);
    EXPECT_EQ(target.text, "second, continued");
    Write("{b}bold{/b} then plain");
    EXPECT_EQ(target.text, "<b>bold</b> then plain");
    Write("third");
    EXPECT_EQ(target.text, "third");

    hook.clear = true;
    Write("cleared at its end");
    EXPECT_EQ(target.text, "");
    Write("{b}an open style");  // the clearing keeps the style open, as the box shows it
    EXPECT_EQ(target.text, "<b></b>");
    EXPECT_EQ(writer->DisplayText(), "<b></b>");
    hook.clear = false;
    Write("shown whole");
    EXPECT_EQ(target.text, "shown whole");
    EXPECT_EQ(completions, 7);
}

TEST_F(WriterTest, ANewTextReplacesTheOneBeingWritten) {
    writer->writingSpeed = 10;
    int first = 0;
    writer->Write("first line", true, false, [&] { ++first; });
    Frames(6);
    writer->Write("second", false, false, [this] { ++completions; });  // continues the text
    Frames(120);
    EXPECT_EQ(writer->DisplayText(), "fsecond");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(WriterTest, ACompletionMayStartTheNextTextAtOnce) {
    writer->instant = true;
    int lines = 0;
    std::function<void()> next = [&] {
        if (++lines < 1000) writer->Write("line", true, false, next);
    };
    writer->Write("line", true, false, next);
    EXPECT_EQ(lines, 1000);
}

TEST_F(WriterTest, GoesOnAfterItsObjectWasHiddenAndShownAgain) {
    writer->writingSpeed = 10;
    Write("abc");
    Frames(6);
    box->SetActive(false);
    Frames(60);
    box->SetActive(true);
    EXPECT_EQ(writer->DisplayText(), "a");
    Frames(12);
    EXPECT_EQ(writer->DisplayText(), "abc");
    EXPECT_EQ(completions, 1);
}

TEST_F(WriterTest, StopEndsTheTextAndRunsItsCompletion) {
    writer->writingSpeed = 10;
    Write("abcdef", true);
    Frames(6);
    writer->Stop();
    EXPECT_FALSE(writer->IsWriting());
    EXPECT_EQ(completions, 1);
    Frames(60);
    EXPECT_EQ(writer->DisplayText(), "a");
    EXPECT_EQ(completions, 1);
}

TEST_F(WriterTest, TellsGlyphAndStateListeners) {
    std::vector<std::string> states;
    int glyphs = 0;
    auto c1 = Writer::onGlyph.Subscribe([&](Writer&) { ++glyphs; });
    auto c2 = Writer::onWriterState.Subscribe([&](Writer&, WriterState s) {
        states.push_back(s == WriterState::Start ? "start" : s == WriterState::Pause ? "pause"
                         : s == WriterState::Resume ? "resume" : "end");
    });
    writer->writingSpeed = 0;
    Write("ab{wi}cd");
    writer->OnNextLineEvent();
    Frames(1);
    EXPECT_EQ(glyphs, 4);
    EXPECT_EQ(states, (std::vector<std::string>{"start", "pause", "resume", "end"}));
}

}  // namespace
}  // namespace flowchart
