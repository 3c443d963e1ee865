// Owns the writer's progress through a text. Writing is a pump that spends a budget of seconds on
// glyphs and waits; a routine refills the budget each frame, and when nothing costs time (instant
// mode) the whole text is written inside Write itself, without a routine.
#include "flowchart/writer.h"

#include <charconv>

#include "engine/engine.h"
#include "engine/font.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "flowchart/flowchart.h"

namespace flowchart {
namespace {

// Frame durations add up with rounding; a glyph due "now" must not slip to the next frame.
constexpr double kTimeSlack = 1e-6;

// Reads the first parameter only. from_chars leaves `v` alone when it finds no number, so the
// fallback survives both a missing and an unreadable parameter.
double ParamSeconds(const TextToken& token, double fallback) {
    if (token.params.empty()) return fallback;
    double v = fallback;
    const auto& p = token.params.front();
    std::from_chars(p.data(), p.data() + p.size(), v);
    return v;
}

bool IsPunctuation(char c) {
    return c == '.' || c == ',' || c == '!' || c == '?' || c == ';' || c == ':';
}

std::string_view CloserOf(TokenType type) {
    switch (type) {
        case TokenType::BoldStart: return "</b>";
        case TokenType::ItalicStart: return "</i>";
        case TokenType::ColorStart: return "</color>";
        case TokenType::SizeStart: return "</size>";
        default: return "";
    }
}

TokenType OpenerOf(TokenType end) {
    switch (end) {
        case TokenType::BoldEnd: return TokenType::BoldStart;
        case TokenType::ItalicEnd: return TokenType::ItalicStart;
        case TokenType::ColorEnd: return TokenType::ColorStart;
        case TokenType::SizeEnd: return TokenType::SizeStart;
        default: return TokenType::None;
    }
}

}  // namespace

void Writer::Write(std::string_view content, bool clear, bool waitForInput, std::function<void()> onComplete) {
    Tokenize(content, tokens_);
    Begin(clear, waitForInput, std::move(onComplete));
}

// Swapping avoids a copy, but the caller's vector comes back holding the writer's previous tokens,
// useful only for their storage.
void Writer::WriteTokens(std::vector<TextToken>& tokens, bool clear, bool waitForInput,
                         std::function<void()> onComplete) {
    tokens_.swap(tokens);
    Begin(clear, waitForInput, std::move(onComplete));
}

void Writer::Begin(bool clear, bool waitForInput, std::function<void()> onComplete) {
    // The new number comes before anything else: an older Pump or Drive still on the call stack
    // compares it with its own and leaves without touching the new text's state.
    const long long generation = ++generation_;
    if (routine_) StopCoroutine(routine_);
    routine_ = {};

    tokenIndex_ = 0;
    glyphPos_ = 0;
    blockAnnounced_ = false;
    waitForInputAtEnd_ = waitForInput;
    finalWaitDone_ = false;
    // The callback of a text that was still being written is replaced here without being called.
    onComplete_ = std::move(onComplete);
    // The hooks are looked up again only when the object's components changed.
    if (const std::size_t count = gameObject().Components().size(); count != hooksLookedUpAt_) {
        hooks_ = gameObject().GetComponent<WriterHooks>();
        hooksLookedUpAt_ = count;
    }
    budget_ = 0;
    waitLeft_ = 0;
    inWait_ = false;
    punctuationWait_ = false;
    speeds_.clear();
    isWaitingForInput_ = false;
    clearAfterInput_ = false;
    inputFlag_ = false;
    exitFlag_ = false;
    previousTokenType_ = TokenType::None;
    // Without clearing, earlier output and its open styles stay, so new words after an unclosed
    // {b} are bold too.
    if (clear) {
        open_.clear();
        output_.clear();
    }
    isWriting_ = true;

    onWriterState.Raise(*this, WriterState::Start);
    // A handler of Start may itself call Write; that inner call has then set up everything, and
    // going on would pump its text a second time.
    if (generation != generation_) return;
    // The first pump has no budget, so it writes just what costs no time. A routine is needed only
    // if something is left to wait for.
    if (Pump() == Progress::Done || generation != generation_) return;
    routine_ = StartCoroutine(Drive(generation));
}

// Ends the text early but in the normal way: Pump sees the exit flag before anything else and goes
// to Finish, so hooks, End and the completion callback still run. Words not yet written are left
// out.
void Writer::Stop() {
    if (!isWriting_) return;
    exitFlag_ = true;
    isWaitingForInput_ = false;
    Pump();
}

void Writer::Clear() {
    ++clears_;
    output_.clear();
    // Styles outlive a clear: their opening markup is written again, so with {b} open the output
    // restarts as "<b>" and the next words stay bold.
    for (const auto& style : open_) output_ += style.markup;
    ShowText();
}

void Writer::OnNextLineEvent() {
    if (isWaitingForInput_) {
        isWaitingForInput_ = false;
        inputFlag_ = false;
        // Time left over from before the pause is dropped, so writing resumes at its normal pace.
        // Nothing is written here; the routine pumps on a later frame.
        budget_ = 0;
        if (clearAfterInput_) Clear();
        clearAfterInput_ = false;
        onWriterState.Raise(*this, WriterState::Resume);
    } else if (isWriting_) {
        inputFlag_ = true;
    }
}

std::string Writer::DisplayText() const {
    std::string text = output_;
    // Closers go on innermost first, so {b}{i} ends in "</i></b>". They are added to the copy
    // only: output_ stays open for the words still to come.
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) text += CloserOf(it->type);
    return text;
}

void Writer::OnCloned(const engine::CloneMap& map) { map.Remap(targetText); }

void Writer::OnEnable() {
    // Deactivating the object stopped the routine; a text still being written goes on from where
    // it stood.
    if (!isWriting_) return;
    if (routine_) StopCoroutine(routine_);
    // The generation is kept, since token, glyph and wait positions are still those of the same
    // text.
    routine_ = StartCoroutine(Drive(generation_));
}

void Writer::SendFlowchartMessage(const std::string& message) { Flowchart::BroadcastMessage(GetEngine(), message); }

engine::Routine Writer::Drive(long long generation) {
    for (;;) {
        co_await engine::NextFrame{};
        if (generation != generation_) co_return;
        // Time spent waiting for the reader earns no budget; otherwise a long pause would release
        // a burst of glyphs afterwards.
        if (isWaitingForInput_) continue;
        budget_ += GetEngine().GetTime().deltaTime;
        if (Pump() == Progress::Done) co_return;
    }
}

// Seconds per glyph, from the innermost {s} or else writingSpeed. A scale of 0 or less counts as
// 1, and a speed of 0 or less makes glyphs free. Speed 50 at scale 2 gives 1 / 100 = 0.01 seconds.
double Writer::GlyphCost() const {
    const float speed = speeds_.empty() ? writingSpeed : speeds_.back();
    const double paced = static_cast<double>(speed) * (speedScale > 0 ? speedScale : 1.0f);
    return paced > 0 ? 1.0 / paced : 0.0;
}

void Writer::WaitForInput(bool clearAfter) {
    if (instant && instantSkipsInputWaits) {
        if (clearAfter) Clear();
        return;
    }
    isWaitingForInput_ = true;
    clearAfterInput_ = clearAfter;
    // Input that arrived while words were being written must not answer this pause.
    inputFlag_ = false;
    ShowText();
    // Raised last, with the pause fully set up, because a handler may answer it at once or begin
    // another text.
    onWriterState.Raise(*this, WriterState::Pause);
}

void Writer::ApplyTag(const TextToken& token) {
    switch (token.type) {
        case TokenType::BoldStart:
        case TokenType::ItalicStart:
        case TokenType::ColorStart:
        case TokenType::SizeStart: {
            // Color and size tokens must carry a parameter. Tokenize ensures this; tokens passed
            // to WriteTokens have to keep the same rule.
            std::string markup = token.type == TokenType::BoldStart     ? "<b>"
                                 : token.type == TokenType::ItalicStart ? "<i>"
                                 : token.type == TokenType::ColorStart  ? "<color=" + token.params.front() + ">"
                                                                        : "<size=" + token.params.front() + ">";
            output_ += markup;
            open_.push_back({token.type, std::move(markup)});
            break;
        }
        case TokenType::BoldEnd:
        case TokenType::ItalicEnd:
        case TokenType::ColorEnd:
        case TokenType::SizeEnd: {
            // Closes the innermost open style of its kind, as the Text's markup does; a closing
            // tag with nothing open writes nothing.
            const TokenType opener = OpenerOf(token.type);
            for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
                if (it->type != opener) continue;
                output_ += CloserOf(opener);
                // A reverse iterator's base() lies one past its element, so the step forward is
                // needed to erase the style just closed and not its neighbour. Styles opened
                // inside it stay in the list.
                open_.erase(std::next(it).base());
                break;
            }
            break;
        }
        case TokenType::Wait:
            inWait_ = true;
            waitLeft_ = ParamSeconds(token, 1.0);
            break;
        case TokenType::WaitForInputNoClear: WaitForInput(false); break;
        case TokenType::WaitForInputAndClear: WaitForInput(true); break;
        case TokenType::WaitOnPunctuationStart:
            punctuationWait_ = true;
            punctuationSeconds_ = ParamSeconds(token, punctuationPause);
            break;
        case TokenType::WaitOnPunctuationEnd: punctuationWait_ = false; break;
        case TokenType::Clear: Clear(); break;
        case TokenType::SpeedStart:
            // A bare {s} drops every nested speed, not just the last, so a following {/s} finds
            // nothing to remove.
            if (token.params.empty()) speeds_.clear();
            else speeds_.push_back(static_cast<float>(ParamSeconds(token, writingSpeed)));
            break;
        case TokenType::SpeedEnd:
            if (!speeds_.empty()) speeds_.pop_back();
            break;
        case TokenType::Exit: exitFlag_ = true; break;
        case TokenType::Message: SendFlowchartMessage(token.params.front()); break;
        case TokenType::None:
        case TokenType::Words: break;
    }
}

// Runs until time or input is lacking or the text ends. Each round checks exit, input, a running
// wait and the end of the tokens before it takes a token; a tag therefore only sets state, and the
// next round acts on it.
Writer::Progress Writer::Pump() {
    // Hooks and events can start another text, which replaces tokens_. After each such call the
    // number is compared before `token` or any position is used again.
    const long long generation = generation_;
    for (;;) {
        if (exitFlag_) break;
        if (isWaitingForInput_) return Progress::NeedInput;
        if (inWait_) {
            if (Skipping() || budget_ + kTimeSlack >= waitLeft_) {
                // The slack can let a wait end with slightly too little budget, hence the floor at
                // 0. What remains pays for the next glyphs.
                if (!Skipping()) budget_ = std::max(0.0, budget_ - waitLeft_);
                inWait_ = false;
                continue;
            }
            // A wait can be paid in parts: with 0.5 seconds left and a budget of 0.3, 0.2 stays
            // for later frames.
            waitLeft_ -= budget_;
            budget_ = 0;
            ShowText();
            return Progress::NeedTime;
        }
        if (tokenIndex_ >= tokens_.size()) {
            if (waitForInputAtEnd_ && !finalWaitDone_) {
                // Set before the wait, because the loop comes back here once it is over and must
                // then fall through to the end.
                finalWaitDone_ = true;
                WaitForInput(false);
                if (generation != generation_) return Progress::Done;
                continue;
            }
            break;
        }

        TextToken& token = tokens_[tokenIndex_];
        if (token.type != TokenType::Words) {
            // The position moves past the tag before it is applied, so a pause resumes after it,
            // and a message that starts a new text does not get its fresh index advanced.
            ++tokenIndex_;
            previousTokenType_ = token.type;
            ApplyTag(token);
            if (generation != generation_) return Progress::Done;
            continue;
        }
        if (!blockAnnounced_) {
            // A words token can take many frames; the flag keeps the hook to one call for each.
            blockAnnounced_ = true;
            if (hooks_) {
                hooks_->NewWriteBlock(token.text, previousTokenType_);
                if (generation != generation_) return Progress::Done;
            }
        }
        // Nothing to time and nobody counting glyphs: the words go in whole.
        if ((Skipping() || GlyphCost() == 0) && !punctuationWait_ && !onGlyph.HasSubscribers()) {
            if (output_.empty() && glyphPos_ == 0) {
                // The words are the whole text so far: they change places with the empty
                // output instead of being copied (a token written in whole is not read again).
                output_.swap(token.text);
                token.text.clear();
                glyphPos_ = 0;
            } else {
                // Starts at glyphPos_, so words already partly written are completed, not
                // repeated: at position 3 of "Hello" only "lo" is added.
                output_.append(token.text, glyphPos_, std::string::npos);
                glyphPos_ = token.text.size();
            }
        }
        while (glyphPos_ < token.text.size()) {
            const double cost = Skipping() ? 0.0 : GlyphCost();
            // A glyph cannot be paid in parts, so a budget that is too small is kept and grows
            // next frame. At a cost of 0.02, a frame of 0.05 seconds writes two glyphs and carries
            // 0.01 over.
            if (cost > 0 && budget_ + kTimeSlack < cost) {
                ShowText();
                return Progress::NeedTime;
            }
            budget_ = std::max(0.0, budget_ - cost);
            std::size_t next = glyphPos_;
            // Moves by whole code points so that a multi-byte character is never shown cut in
            // half.
            engine::NextCodePoint(token.text, next);
            const char first = token.text[glyphPos_];
            output_.append(token.text, glyphPos_, next - glyphPos_);
            glyphPos_ = next;
            if (onGlyph.HasSubscribers()) {
                ShowText();
                onGlyph.Raise(*this);
                if (generation != generation_) return Progress::Done;
            }
            // The pause is only noted here and served at the top of the outer loop. Each mark
            // earns its own, so "..." at 0.3 seconds takes 0.9 in all.
            if (punctuationWait_ && IsPunctuation(first) && !Skipping()) {
                inWait_ = true;
                waitLeft_ = punctuationSeconds_;
                break;
            }
        }
        // False after a pause in mid-token, which then continues from glyphPos_.
        if (glyphPos_ >= token.text.size()) {
            ++tokenIndex_;
            glyphPos_ = 0;
            blockAnnounced_ = false;
            previousTokenType_ = TokenType::Words;
        }
    }
    Finish();
    return Progress::Done;
}

void Writer::Finish() {
    isWaitingForInput_ = false;
    inputFlag_ = false;
    exitFlag_ = false;
    inWait_ = false;
    // Already false when the hooks run, so a Stop called from one of them does nothing.
    isWriting_ = false;
    if (routine_) StopCoroutine(routine_);
    routine_ = {};
    // The hooks come first: a box that clears itself at the end of its line (most do) would
    // otherwise be sent the whole text only to be emptied at once; its clearing has shown what
    // is left. Otherwise the target gets the whole text before the end is announced.
    const unsigned clears = clears_;
    if (hooks_) hooks_->EndWriting();
    if (clears_ == clears) ShowText();
    onWriterState.Raise(*this, WriterState::End);
    // Moved out and emptied before the call, since the callback may start the next text and store
    // its own completion here.
    auto done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (done) done();
}

void Writer::ShowText() {
    // Falls back to a Text on the writer's own object; with neither, the text still advances
    // unseen. The closers must match those of DisplayText.
    engine::Text* target = targetText.Get();
    if (!target) target = gameObject().GetComponent<engine::Text>();
    if (!target) return;
    target->text = output_;
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) target->text += CloserOf(it->type);
}

}  // namespace flowchart
