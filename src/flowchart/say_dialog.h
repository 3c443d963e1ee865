// Owns a say dialogue: the box that shows story lines through its writer, the speaker's name and
// picture, its fade, and the registry of say dialogues; a game's box replaces its virtual steps.
// It reads no input: the dialogue input beside it does.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transcript.h"
#include "flowchart/text_tokens.h"

namespace engine {
class AudioSource;
class CanvasGroup;
class Engine;
class Image;
class Text;
}  // namespace engine

namespace flowchart {

class Character;
class Flowchart;
class Writer;

class SayDialog : public engine::Cloneable<SayDialog> {
public:
    // Settings (content).
    engine::Weak<engine::Text> nameText;
    engine::Weak<engine::Text> storyText;
    engine::Weak<engine::Image> characterImage;  // the speaker's picture; hidden when none
    /// Seconds to fade in when a line starts and out when a line that fades ends.
    float fadeDuration = 0.25f;
    /// The source voice-overs and character sounds play on; none: the AudioSource on the object.
    engine::Weak<engine::AudioSource> voiceOverSource;

    /// Say dialogues that have been created and not destroyed, in creation order.
    static const std::vector<SayDialog*>& ActiveSayDialogs();
    /// The dialogue lines go to unless a command names another.
    static SayDialog* ActiveSayDialog();
    static void SetActiveSayDialog(SayDialog* dialog);
    /// The active dialogue; else the first created one; else the first in the scene (also an
    /// inactive one); else one made by the registered maker; nullptr when all fail.
    static SayDialog* GetSayDialog(engine::Engine& engine);
    /// Registers how to make a say dialogue when a scene has none (optional; reset with the
    /// engine). The maker builds the dialogue's objects in the active scene.
    static void SetDialogMaker(std::function<SayDialog*(engine::Engine&)> maker);

    /// Shows or hides the dialogue's object.
    void SetActive(bool active);
    /// The speaker of the next lines (nullptr: narration). Stages that dim portraits dim every
    /// other character on them.
    void SetCharacter(Character* character);
    /// Shows `sprite` as the speaker's picture; "" hides the picture.
    void SetCharacterImage(const std::string& sprite);
    /// Puts a name on the name text after variable substitution, in `color`.
    virtual void SetCharacterName(const std::string& name, engine::Color color);

    /// Writes a line. Without `clearPrevious` the line continues the text already shown. With
    /// `waitForInput` the line waits for a click at its end. `fadeWhenDone` lets the dialogue
    /// fade out when the line ends. A voice-over plays from the start; `stopVoiceover` stops it
    /// when the line ends, `waitForVO` holds the completion until it has played. `onComplete`
    /// runs once when the line is done.
    void Say(std::string_view text, bool clearPrevious, bool waitForInput, bool fadeWhenDone, bool stopVoiceover,
             bool waitForVO, const std::string& voiceOverClip, std::function<void()> onComplete);
    /// The same for a line prepared by its caller: with `plainWords` (IsPlainWords(text) holds)
    /// the text is written as one token of words without being read again. `text` is left
    /// holding storage the caller may reuse for its next line.
    void SayPrepared(std::string& text, bool plainWords, bool clearPrevious, bool waitForInput,
                     bool fadeWhenDone, bool stopVoiceover, bool waitForVO, const std::string& voiceOverClip,
                     std::function<void()> onComplete);
    /// Ends the line being written (its completion runs).
    void Stop();

    bool FadeWhenDone() const { return fadeWhenDone_; }
    void SetFadeWhenDone(bool fade) { fadeWhenDone_ = fade; }
    Character* SpeakingCharacter() const;
    Writer* GetWriter() const;

    /// The group the dialogue fades; by default the CanvasGroup on its object (made if missing).
    virtual engine::CanvasGroup* GetCanvasGroup();
    /// Empties the story text and stops the dialogue's own routines and delayed calls.
    virtual void Clear();

    void OnCloned(const engine::CloneMap& map) override;
    std::string TypeName() const override { return "SayDialog"; }

protected:
    /// Creation: registers the dialogue and finds its writer (made if missing).
    void Awake() override;
    /// First frame: the dialogue starts invisible and fades in with its first line.
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    /// Once a frame: fades in while a line is written, out when a line that fades has ended.
    virtual void UpdateAlpha();

    /// The name with the scene's flowchart variables substituted, as plain text.
    std::string SubstituteName(const std::string& name) const;
    /// The same into `out` (emptied first, its storage kept).
    void SubstituteNameInto(std::string& out, const std::string& name) const;

private:
    engine::AudioSource* VoiceSource() const;
    /// Says a line read into `tokens` (which get back the writer's previous tokens).
    void SayTokens(std::vector<TextToken>& tokens, bool clearPrevious, bool waitForInput,
                   bool fadeWhenDone, bool stopVoiceover, bool waitForVO, const std::string& voiceOverClip,
                   std::function<void()> onComplete);
    engine::Routine WaitForVoiceOver(std::function<void()> onComplete);

    engine::Weak<Writer> writer_;
    mutable engine::Weak<const Flowchart> substitution_;  // the scene's flowchart, found once
    mutable engine::Weak<engine::AudioSource> ownVoice_;  // the object's audio source, when looked up
    mutable std::size_t voiceLookedUpAt_ = 0;             // the object's component count then
    engine::Weak<Character> speakingCharacter_;
    // The transcript entry of the line being said, kept so that its texts reuse their storage
    // from line to line; a line said from inside its raise gets an entry of its own.
    engine::TranscriptEntry transcript_;
    // The tokens of the line being said; the writer hands back its previous ones, so reading a
    // line reuses their storage.
    std::vector<TextToken> lineTokens_;
    bool raisingTranscript_ = false;
    bool fadeWhenDone_ = true;
    bool waitingForVoiceOver_ = false;
};

}  // namespace flowchart
