// Owns the writing of one story text over time: glyphs at a speed, style tags as the Text's markup,
// timed waits, waits for input and the end of a line. It knows nothing of dialogues or commands.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "flowchart/dialog_input.h"
#include "flowchart/text_tokens.h"

namespace engine {
class Text;
}

namespace flowchart {

class Writer;

enum class WriterState { Start, Pause, Resume, End };

/// Found on the writer's object when a text starts: the box animator of a game implements it to
/// size its box as the words arrive.
class WriterHooks {
public:
    virtual ~WriterHooks() = default;
    /// Before a words token is written; `previousTokenType` is the kind of the token before it
    /// (None for the first token of the text).
    virtual void NewWriteBlock(const std::string& words, TokenType previousTokenType) = 0;
    /// After the writer has cleared its flags at the end of a text, before it announces the end
    /// and runs the line's completion.
    virtual void EndWriting() = 0;
};

class Writer : public engine::Cloneable<Writer>, public NextLineListener {
public:
    /// Raised by every writer when it starts, pauses for input, resumes and ends a text.
    static inline engine::StaticEvent<Writer&, WriterState> onWriterState;
    /// Raised by every writer after each glyph it writes.
    static inline engine::StaticEvent<Writer&> onGlyph;

    // Settings.
    engine::Weak<engine::Text> targetText;  // none: the Text on the writer's own object
    float writingSpeed = 60;                // glyphs per second; 0 writes words at once
    /// The reader's pace: multiplies writingSpeed and every {s=N} of the text; infinity writes
    /// words at once (timed waits are still kept). 0 or less reads as 1.
    float speedScale = 1;
    float punctuationPause = 0.25f;         // seconds after . , ! ? ; : inside {p}...{/p}
    /// No time passes: glyphs and timed waits take none. Waits for input are still kept unless
    /// `instantSkipsInputWaits` is also set (benchmarks and automatic play-throughs).
    bool instant = false;
    bool instantSkipsInputWaits = false;

    /// Starts writing `content` (the writer's tag language), replacing a text being written
    /// (whose completion then never runs). With `clear` the written text is emptied first,
    /// otherwise the new text continues it. With `waitForInput` the writer waits for a next-line
    /// request after the last token. `onComplete` runs once, when the text has ended; it may
    /// start the next text at once.
    void Write(std::string_view content, bool clear, bool waitForInput, std::function<void()> onComplete);
    /// The same for a text already read into tokens (the say dialogue reads each line once for
    /// its transcript and its writing). `tokens` gets back storage to reuse for the next line.
    void WriteTokens(std::vector<TextToken>& tokens, bool clear, bool waitForInput,
                     std::function<void()> onComplete);
    /// Ends the current text now, as an {x} would: the end steps and the completion run.
    void Stop();
    /// Empties the written text (open styles stay open).
    void Clear();

    /// A next-line request (from the dialogue input): ends a wait for input, or, while glyphs
    /// are being written, writes the rest of the text up to its next wait for input at once.
    void OnNextLineEvent() override;

    bool IsWriting() const { return isWriting_; }
    bool IsWaitingForInput() const { return isWaitingForInput_; }
    TokenType PreviousTokenType() const { return previousTokenType_; }
    /// What the target shows: the written text as markup, with every open style closed.
    std::string DisplayText() const;

    void OnCloned(const engine::CloneMap& map) override;
    std::string TypeName() const override { return "Writer"; }

protected:
    void OnEnable() override;
    /// {m=Name}: tells the flowcharts of the scene. Replace to route messages elsewhere.
    virtual void SendFlowchartMessage(const std::string& message);

private:
    enum class Progress { Done, NeedTime, NeedInput };

    /// Starts writing the tokens in tokens_.
    void Begin(bool clear, bool waitForInput, std::function<void()> onComplete);
    Progress Pump();
    void Finish();
    engine::Routine Drive(long long generation);
    void ApplyTag(const TextToken& token);
    void WaitForInput(bool clearAfter);
    void ShowText();
    double GlyphCost() const;
    bool Skipping() const { return instant || inputFlag_; }

    std::vector<TextToken> tokens_;
    std::size_t tokenIndex_ = 0;
    std::size_t glyphPos_ = 0;       // bytes of the current words token already written
    bool blockAnnounced_ = false;    // NewWriteBlock called for the current words token
    bool waitForInputAtEnd_ = false;
    bool finalWaitDone_ = false;
    std::function<void()> onComplete_;
    WriterHooks* hooks_ = nullptr;
    std::size_t hooksLookedUpAt_ = 0;  // the object's component count when hooks_ was found

    double budget_ = 0;              // seconds of writing time not yet spent
    double waitLeft_ = 0;            // of a timed wait in progress
    bool inWait_ = false;
    bool punctuationWait_ = false;
    double punctuationSeconds_ = 0;
    std::vector<float> speeds_;      // {s=N} nesting; empty: writingSpeed

    struct OpenStyle {
        TokenType type;
        std::string markup;          // the opening tag as written, to open it again after a clear
    };
    std::vector<OpenStyle> open_;
    std::string output_;             // markup written so far, styles still open
    unsigned clears_ = 0;            // times the text was emptied: tells a hook that cleared it

    bool isWriting_ = false;
    bool isWaitingForInput_ = false;
    bool clearAfterInput_ = false;
    bool inputFlag_ = false;         // a next-line request while writing: skip to the next input wait
    bool exitFlag_ = false;
    TokenType previousTokenType_ = TokenType::None;
    long long generation_ = 0;       // which Write the running routine belongs to
    engine::RoutineId routine_;
};

}  // namespace flowchart
