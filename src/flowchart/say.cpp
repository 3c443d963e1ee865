// Owns running a story line: choosing the dialogue, preparing the text, handing it over.
#include "flowchart/say.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/static_state.h"
#include "flowchart/block.h"
#include "flowchart/character.h"
#include "flowchart/flowchart.h"
#include "flowchart/say_dialog.h"
#include "flowchart/text_tokens.h"

namespace flowchart {
namespace {

// Runs one story line from OnEnter to the hand-over to a SayDialog, and keeps the shared list of
// enabled custom tags that text preparation reads. OnEnter skips a line shown often enough, then
// picks and fetches the dialogue, sets its speaker and portrait, prepares the text in a borrowed
// buffer and passes it on with the block's continuation as completion. Choosing must come before
// fetching, since the two steps communicate only through SayDialog's active dialogue. When the
// line is skipped or no dialogue is found, the block continues at once.
struct TagRegistry {
    std::vector<CustomTag*> tags;
    engine::StaticReset reset{[this] { tags.clear(); }};
};
TagRegistry& Tags() {
    static TagRegistry registry;
    return registry;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty symbol would match at every position and the loop below would never end.
    if (from.empty()) return;
    // The search resumes after the inserted text, so a replacement may contain its own symbol:
    // "{b}" to "{b}{i}" adds one "{i}" for each match.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Lends a text buffer for one line, kept from line to line so that preparing a line allocates
// nothing once the buffer has grown. A line said while another is still being said (a completion
// that runs a block) borrows a buffer of its own.
class LineBuffer {
public:
    LineBuffer() {
        auto& spare = Spare();
        if (!spare.empty()) {
            // The buffer may still hold an earlier line's text, so its borrower must overwrite it
            // and not append.
            text_ = std::move(spare.back());
            spare.pop_back();
        }
    }
    ~LineBuffer() { Spare().push_back(std::move(text_)); }
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;
    std::string& operator*() { return text_; }

private:
    static std::vector<std::string>& Spare() {
        static std::vector<std::string> spare;
        return spare;
    }
    std::string text_;
};

}  // namespace

const std::vector<CustomTag*>& CustomTag::ActiveCustomTags() { return Tags().tags; }

void CustomTag::OnEnable() {
    auto& list = Tags().tags;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void CustomTag::OnDisable() { std::erase(Tags().tags, this); }

Character* Say::Speaker() const {
    // The weak target reads as null once destroyed, so a stale pointer is never returned.
    const engine::Object* target = character.target.Get();
    if (target != speakerTarget_) {
        speakerTarget_ = target;
        speaker_ = character.Get<Character>();
    }
    return target ? speaker_ : nullptr;
}

void Say::OnEnter() {
    if (ShownEnough()) {
        Continue();
        return;
    }
    ChooseSayDialog();
    SayDialog* dialog = FetchSayDialog();
    if (!dialog) {
        Continue();
        return;
    }
    PrepareSayDialog(*dialog);
    LineBuffer text;
    const bool plainWords = PrepareText(*text);
    SayText(*dialog, *text, plainWords);
}

// With showCount 2 the line runs at counts 0 and 1 and is skipped at 2. ChooseSayDialog raises the
// count, even when no dialogue is then found.
bool Say::ShownEnough() const { return !showAlways && executionCount_ >= showCount; }

void Say::ChooseSayDialog() {
    ++executionCount_;
    if (Character* speaker = Speaker(); speaker && speaker->setSayDialog)
        SayDialog::SetActiveSayDialog(speaker->setSayDialog.Get());
    // Set second, so a dialogue named on the command wins over the character's own.
    if (auto* named = setSayDialog.Get<SayDialog>()) SayDialog::SetActiveSayDialog(named);
}

SayDialog* Say::FetchSayDialog() {
    Flowchart* flowchart = GetFlowchart();
    return flowchart ? SayDialog::GetSayDialog(flowchart->GetEngine()) : nullptr;
}

void Say::PrepareSayDialog(SayDialog& dialog) {
    dialog.SetActive(true);
    dialog.SetCharacter(Speaker());
    // Must follow SetCharacter, which hides the picture for narration; this way a narrated line
    // can still show a portrait.
    dialog.SetCharacterImage(portrait);
}

bool Say::PrepareText(std::string& out) const {
    const Flowchart* flowchart = GetFlowchart();
    if (CustomTag::ActiveCustomTags().empty()) {
        if (flowchart) return flowchart->SubstituteVariablesInto(out, storyText);
        out = storyText;
        return IsPlainWords(out);
    }
    std::string text = storyText;
    for (const CustomTag* tag : CustomTag::ActiveCustomTags()) {
        ReplaceAll(text, tag->tagStartSymbol, tag->replaceTagStartWith);
        // An end symbol without a replacement stays in the text, whereas a start symbol without
        // one is removed. Each tag works on the previous tag's result, so one tag's replacement
        // may use the symbol of a later tag.
        if (!tag->tagEndSymbol.empty() && !tag->replaceTagEndWith.empty())
            ReplaceAll(text, tag->tagEndSymbol, tag->replaceTagEndWith);
    }
    if (flowchart) return flowchart->SubstituteVariablesInto(out, text);
    out = std::move(text);
    return IsPlainWords(out);
}

void Say::SayText(SayDialog& dialog, std::string& text, bool plainWords) {
    dialog.SayPrepared(text, plainWords, !extendPrevious, waitForClick, fadeWhenDone, stopVoiceover, waitForVO,
                       voiceOverClip, ContinueCallback());
}

std::string Say::GetSummary() const {
    std::string summary;
    if (extendPrevious) summary = "EXTEND: ";
    if (!character.Empty()) summary += character.name + ": ";
    return summary + "\"" + storyText + "\"";
}

void Say::Validate(CommandCheck& check) const {
    if (!showAlways && showCount < 1) check.Error("showCount", "must be 1 or more when showAlways is off");
    if (!character.Empty() && character.target.Get() && !character.Get<Character>())
        check.Error("character", fmt::format("'{}' is not a character", character.name));
}

// Item 7 spoken by Ann in a flowchart with localization id Intro gives "SAY.Intro.7.Ann". A
// narrated line keeps the last dot with nothing after it.
std::string Say::GetStringId() const {
    const Flowchart* flowchart = GetFlowchart();
    return fmt::format("SAY.{}.{}.{}", flowchart ? flowchart->LocalizationId() : std::string(), ItemId(),
                       character.Empty() ? std::string() : character.name);
}

}  // namespace flowchart
