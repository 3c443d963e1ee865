// Owns the say dialogue's lines, speaker and fading, and the registry of say dialogues.
#include "flowchart/say_dialog.h"

#include <algorithm>

#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/static_state.h"
#include "engine/transcript.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flowchart/character.h"
#include "flowchart/flowchart.h"
#include "flowchart/stage.h"
#include "flowchart/substitution.h"
#include "flowchart/text_tokens.h"
#include "flowchart/writer.h"

namespace flowchart {
namespace {

// Shows story lines in a box: a line becomes tokens, its voice-over or character sound starts, the
// transcript hears of it, and the Writer writes it and reports its end. Say and SayPrepared differ
// only in how they obtain the tokens; both meet in SayTokens. Update fades the box by the writer's
// state and the waitingForVoiceOver_ flag, which is set while a finished line waits for its clip.
// Dialogues share a registry that Awake and OnDestroy maintain and GetSayDialog consults.
// SetCharacter should come before the line, because the character sound and the transcript's
// speaker are read from it.
struct Registry {
    std::vector<SayDialog*> dialogs;
    engine::Weak<SayDialog> active;
    std::function<SayDialog*(engine::Engine&)> maker;
    engine::StaticReset reset{[this] {
        dialogs.clear();
        active.Reset();
        maker = nullptr;
    }};
};
Registry& Dialogs() {
    static Registry registry;
    return registry;
}

}  // namespace

const std::vector<SayDialog*>& SayDialog::ActiveSayDialogs() { return Dialogs().dialogs; }

SayDialog* SayDialog::ActiveSayDialog() { return Dialogs().active.Get(); }

void SayDialog::SetActiveSayDialog(SayDialog* dialog) { Dialogs().active = dialog; }

void SayDialog::SetDialogMaker(std::function<SayDialog*(engine::Engine&)> maker) { Dialogs().maker = std::move(maker); }

SayDialog* SayDialog::GetSayDialog(engine::Engine& engine) {
    auto& registry = Dialogs();
    if (auto* active = registry.active.Get()) return active;
    SayDialog* found = registry.dialogs.empty() ? nullptr : registry.dialogs.front();
    if (!found) found = engine.FindObjectOfType<SayDialog>(true);
    if (!found && registry.maker) found = registry.maker(engine);
    // The result becomes the active dialogue, so later calls return at the first check. If nothing
    // was found it stays null and the next call searches again.
    registry.active = found;
    return found;
}

void SayDialog::OnCloned(const engine::CloneMap& map) {
    map.Remap(nameText);
    map.Remap(storyText);
    map.Remap(characterImage);
    map.Remap(voiceOverSource);
    // The copied reference would still lead to the original's writer. Until Awake sets it again,
    // GetWriter looks on this object.
    writer_.Reset();
}

void SayDialog::Awake() {
    auto& list = Dialogs().dialogs;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    Writer* writer = gameObject().GetComponent<Writer>();
    if (!writer) writer = &gameObject().AddComponent<Writer>();
    // A target already set on the writer is kept; the story text is only the default.
    if (!writer->targetText) writer->targetText = storyText;
    writer_ = writer;
}

void SayDialog::Start() {
    if (auto* group = GetCanvasGroup()) group->alpha = 0;
}

void SayDialog::Update() { UpdateAlpha(); }

void SayDialog::OnDestroy() {
    std::erase(Dialogs().dialogs, this);
    if (Dialogs().active.Get() == this) Dialogs().active.Reset();
}

void SayDialog::UpdateAlpha() {
    engine::CanvasGroup* group = GetCanvasGroup();
    Writer* writer = GetWriter();
    if (!group || !writer) return;
    // Starting from the current alpha means that a finished line with fadeWhenDone_ off leaves the
    // box as it is, even halfway through a fade.
    float target = group->alpha;
    if (writer->IsWriting() || waitingForVoiceOver_) target = 1;
    else if (fadeWhenDone_) target = 0;
    // A duration of zero or less switches at once, which also keeps the division below from
    // dividing by zero.
    if (fadeDuration <= 0) {
        group->alpha = target;
        return;
    }
    // With a fadeDuration of 0.25 and a frame of 0.05 seconds the step is 0.2, so a full fade
    // takes about five frames. The min and max below stop it from overshooting the target.
    const float step = static_cast<float>(GetEngine().GetTime().deltaTime) / fadeDuration;
    group->alpha = group->alpha < target ? std::min(target, group->alpha + step) : std::max(target, group->alpha - step);
}

engine::CanvasGroup* SayDialog::GetCanvasGroup() {
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) return group;
    return &gameObject().AddComponent<engine::CanvasGroup>();
}

void SayDialog::Clear() {
    if (Writer* writer = GetWriter()) writer->Clear();
    if (auto* text = storyText.Get()) text->text.clear();
    StopAllCoroutines();
    CancelInvoke();
    // Without this the box would be held visible for a line that has been cleared.
    waitingForVoiceOver_ = false;
}

void SayDialog::SetActive(bool active) { gameObject().SetActive(active); }

Writer* SayDialog::GetWriter() const {
    if (auto* writer = writer_.Get()) return writer;
    return gameObject().GetComponent<Writer>();
}

Character* SayDialog::SpeakingCharacter() const { return speakingCharacter_.Get(); }

void SayDialog::SetCharacter(Character* character) {
    speakingCharacter_ = character;
    // Narration returns before the stages are visited, so portraits keep the dimming the last
    // speaker left them with.
    if (!character) {
        SetCharacterImage("");
        SetCharacterName("", engine::Color::White());
        return;
    }
    for (Stage* stage : Stage::ActiveStages()) {
        if (!stage->dimPortraits) continue;
        // Read by index, without a copy for every line: a dimming that changed the list would
        // still read it safely.
        for (std::size_t i = 0; i < stage->charactersOnStage.size(); ++i)
            if (Character* c = stage->charactersOnStage[i].Get()) stage->SetDimmed(*c, c != character);
    }
    SetCharacterName(character->nameText, character->nameColor);
}

void SayDialog::SetCharacterImage(const std::string& sprite) {
    engine::Image* image = characterImage.Get();
    if (!image) return;
    image->sprite = sprite;
    image->gameObject().SetActive(!sprite.empty());
}

// The name may be the text's own string. SubstituteNameInto reads the name while writing its
// output, so that case builds the result in a separate string first. The colour is set for an
// empty name too.
void SayDialog::SetCharacterName(const std::string& name, engine::Color color) {
    engine::Text* text = nameText.Get();
    if (!text) return;
    if (name.empty())
        text->text.clear();  // narration, and every cleared box
    else if (&name == &text->text)
        text->text = SubstituteName(name);
    else
        SubstituteNameInto(text->text, name);
    text->color = color;
}

// The name text is not written by a writer: escaped braces (of a substituted value, or of a name
// a player typed) are shown as braces here.
std::string SayDialog::SubstituteName(const std::string& name) const {
    std::string out;
    SubstituteNameInto(out, name);
    return out;
}

// Writes the displayable form of a name in up to three steps: plain words are copied, a name
// containing "{$" goes through the flowchart, and escaped braces are turned back last. `name` must
// not be the same string as `out`.
void SayDialog::SubstituteNameInto(std::string& out, const std::string& name) const {
    // A name as most are written, without a brace: shown as it stands.
    if (IsPlainWords(name)) {
        out.assign(name);
        return;
    }
    const auto shown = [&out] {
        if (out.find(kLiteralBrace) != std::string::npos) out = UnescapeLiteral(out);
    };
    const Flowchart* flowchart = nullptr;
    if (name.find("{$") != std::string::npos) {
        flowchart = substitution_.Get();
        // The reference is weak, so a destroyed flowchart reads as null and the scene is searched
        // again. Names without "{$" never cause a search.
        if (!flowchart) {
            flowchart = GetEngine().FindObjectOfType<Flowchart>();
            substitution_ = flowchart;
        }
    }
    if (flowchart)
        flowchart->SubstituteVariablesInto(out, name);
    else
        out.assign(name);
    shown();
}

engine::AudioSource* SayDialog::VoiceSource() const {
    if (auto* source = voiceOverSource.Get()) return source;
    // Looked up again only when the object's components changed.
    if (const std::size_t count = gameObject().Components().size(); count != voiceLookedUpAt_) {
        ownVoice_ = gameObject().GetComponent<engine::AudioSource>();
        voiceLookedUpAt_ = count;
    }
    return ownVoice_.Get();
}

void SayDialog::Say(std::string_view text, bool clearPrevious, bool waitForInput, bool fadeWhenDone,
                    bool stopVoiceover, bool waitForVO, const std::string& voiceOverClip,
                    std::function<void()> onComplete) {
    // A line said from inside the transcript's raise reads into tokens of its own.
    std::vector<TextToken> nestedTokens;
    // During the raise the outer line's tokens are still waiting to be written, and reusing
    // lineTokens_ would overwrite them.
    std::vector<TextToken>& tokens = raisingTranscript_ ? nestedTokens : lineTokens_;
    Tokenize(text, tokens);
    SayTokens(tokens, clearPrevious, waitForInput, fadeWhenDone, stopVoiceover, waitForVO, voiceOverClip,
              std::move(onComplete));
}

void SayDialog::SayPrepared(std::string& text, bool plainWords, bool clearPrevious, bool waitForInput,
                            bool fadeWhenDone, bool stopVoiceover, bool waitForVO,
                            const std::string& voiceOverClip, std::function<void()> onComplete) {
    // Empty text also takes the full route, so Tokenize decides what an empty line consists of.
    if (!plainWords || text.empty()) {
        Say(text, clearPrevious, waitForInput, fadeWhenDone, stopVoiceover, waitForVO, voiceOverClip,
            std::move(onComplete));
        return;
    }
    std::vector<TextToken> nestedTokens;
    std::vector<TextToken>& tokens = raisingTranscript_ ? nestedTokens : lineTokens_;
    // One token of words, as Tokenize would read it; the text changes places with its storage.
    if (tokens.empty()) tokens.emplace_back();
    tokens.resize(1);
    TextToken& words = tokens.front();
    words.type = TokenType::Words;
    // The reused token may carry parameters from an earlier line.
    words.params.clear();
    words.text.swap(text);
    SayTokens(tokens, clearPrevious, waitForInput, fadeWhenDone, stopVoiceover, waitForVO, voiceOverClip,
              std::move(onComplete));
}

void SayDialog::SayTokens(std::vector<TextToken>& tokens, bool clearPrevious, bool waitForInput,
                          bool fadeWhenDone, bool stopVoiceover, bool waitForVO, const std::string& voiceOverClip,
                          std::function<void()> onComplete) {
    SetActive(true);
    Writer* writer = GetWriter();
    // The completion still runs when there is no writer, so a block waiting on this line goes on.
    if (!writer) {
        if (onComplete) onComplete();
        return;
    }
    fadeWhenDone_ = fadeWhenDone;
    waitingForVoiceOver_ = false;

    engine::AudioSource* voice = VoiceSource();
    bool voicePlaying = false;
    if (voice && voice->IsActiveAndEnabled()) {
        if (!voiceOverClip.empty()) {
            voice->SetClip(voiceOverClip);
            voice->SetLoop(false);
            voice->Play();
            // Only a clip that really started counts. A character's one-shot sound leaves this
            // false, so the line's end neither waits for it nor stops it.
            voicePlaying = voice->IsPlaying();
        } else if (Character* speaker = SpeakingCharacter(); speaker && !speaker->soundEffect.empty()) {
            voice->PlayOneShot(speaker->soundEffect);
        }
    }

    // The line was read into tokens once: the transcript takes its words from them and the
    // writer writes them.
    if (engine::Transcript::onEntry.HasSubscribers()) {
        engine::TranscriptEntry nested;
        engine::TranscriptEntry& entry = raisingTranscript_ ? nested : transcript_;
        entry.kind = engine::TranscriptKind::Line;
        if (const Character* speaker = SpeakingCharacter())
            SubstituteNameInto(entry.speaker, speaker->nameText);
        else
            entry.speaker.clear();
        if (tokens.size() == 1 && tokens.front().type == TokenType::Words)
            entry.text.assign(tokens.front().text);
        else
            PlainTextInto(entry.text, tokens);
        // Only the outermost raise clears the flag. If a nested line cleared it, another line said
        // later in the same raise would reuse the outer line's tokens and entry.
        const bool outer = !raisingTranscript_;
        raisingTranscript_ = true;
        engine::Transcript::onEntry.Raise(entry);
        if (outer) raisingTranscript_ = false;
    }

    if (!voicePlaying) {
        writer->WriteTokens(tokens, clearPrevious, waitForInput, std::move(onComplete));
        return;
    }
    // The dialogue can be destroyed before the writer finishes; the weak reference then reads as
    // null and the callback leaves without touching it.
    engine::Weak<SayDialog> self = this;
    writer->WriteTokens(tokens, clearPrevious, waitForInput,
                  [self, stopVoiceover, waitForVO, done = std::move(onComplete)]() mutable {
                      SayDialog* dialog = self.Get();
                      if (!dialog) return;
                      engine::AudioSource* source = dialog->VoiceSource();
                      // Waiting takes precedence over stopVoiceover: this branch returns before
                      // the Stop below, so the clip plays to its end.
                      if (waitForVO && source && source->IsPlaying()) {
                          dialog->waitingForVoiceOver_ = true;
                          // The wait belongs to the writer: clearing the dialogue must not lose the line's end.
                          if (Writer* w = dialog->GetWriter()) w->StartCoroutine(dialog->WaitForVoiceOver(std::move(done)));
                          return;
                      }
                      if (stopVoiceover && source) source->Stop();
                      if (done) done();
                  });
}

// Takes the completion by value because it must live in the coroutine across the wait. A source
// that disappears ends the wait as well, so the completion is not held up by it.
engine::Routine SayDialog::WaitForVoiceOver(std::function<void()> onComplete) {
    co_await engine::WaitUntil{[this] {
        engine::AudioSource* source = VoiceSource();
        return !source || !source->IsPlaying();
    }};
    // Cleared before the completion, which may start another line on this dialogue; clearing it
    // afterwards could wipe out a wait that line had begun.
    waitingForVoiceOver_ = false;
    if (onComplete) onComplete();
}

void SayDialog::Stop() {
    if (Writer* writer = GetWriter()) writer->Stop();
}

}  // namespace flowchart
