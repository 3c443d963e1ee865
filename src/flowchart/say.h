// Owns the Say command (a story line for a say dialogue) and the custom tags authors define to
// stand for longer markup. The line's steps are virtual so a game's say command can change one.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/component.h"
#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/localizable.h"
#include "flowchart/object_ref.h"

namespace flowchart {

class Character;
class SayDialog;

/// An author's tag: its start and end symbols are replaced in say texts before variables are
/// substituted ("{shout}" -> "{size=60}{b}"). Enabled tags apply, in the order they were enabled.
class CustomTag : public engine::Cloneable<CustomTag> {
public:
    std::string tagStartSymbol;
    std::string tagEndSymbol;
    std::string replaceTagStartWith;
    std::string replaceTagEndWith;

    static const std::vector<CustomTag*>& ActiveCustomTags();
    std::string TypeName() const override { return "CustomTag"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class Say : public Command, public ILocalizable {
public:
    std::string storyText;
    std::string description;
    ObjectRef character;          // the speaker; none: narration
    std::string portrait;         // sprite shown beside the line; "" for none
    std::string voiceOverClip;
    bool showAlways = true;
    int showCount = 1;            // with showAlways off: the line is shown this many times at most
    bool extendPrevious = false;  // the line continues the text shown before
    bool fadeWhenDone = true;
    bool waitForClick = true;
    bool stopVoiceover = true;
    bool waitForVO = false;
    ObjectRef setSayDialog;       // the dialogue to use; none: the character's, else the active one

    static constexpr auto Fields() {
        return std::tuple{engine::Field("storyText", &Say::storyText),
                          engine::Field("description", &Say::description),
                          engine::Field("character", &Say::character),
                          engine::Field("portrait", &Say::portrait),
                          engine::Field("voiceOverClip", &Say::voiceOverClip),
                          engine::Field("showAlways", &Say::showAlways),
                          engine::Field("showCount", &Say::showCount),
                          engine::Field("extendPrevious", &Say::extendPrevious),
                          engine::Field("fadeWhenDone", &Say::fadeWhenDone),
                          engine::Field("waitForClick", &Say::waitForClick),
                          engine::Field("stopVoiceover", &Say::stopVoiceover),
                          engine::Field("waitForVO", &Say::waitForVO),
                          engine::Field("setSayDialog", &Say::setSayDialog)};
    }

    std::string_view TypeName() const override { return "Say"; }
    /// Runs the steps below in order; the block goes on when the line is done.
    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.72f, 0.92f, 0.96f, 1}; }
    void Validate(CommandCheck& check) const override;

    /// How often the line has been shown.
    int ExecutionCount() const { return executionCount_; }
    void SetExecutionCount(int count) { executionCount_ = count; }

    std::string GetStandardText() const override { return storyText; }
    void SetStandardText(std::string text) override { storyText = std::move(text); }
    std::string GetDescription() const override { return description; }
    std::string GetStringId() const override;

protected:
    /// 1. With showAlways off, true once the line has been shown showCount times.
    virtual bool ShownEnough() const;
    /// 2. Counts the showing; the character's own dialogue, else the named one, becomes active.
    virtual void ChooseSayDialog();
    /// 3. The active say dialogue (made when the scene has none), or nullptr.
    virtual SayDialog* FetchSayDialog();
    /// 4. Shows the dialogue with the speaker and the portrait.
    virtual void PrepareSayDialog(SayDialog& dialog);
    /// 5. The text with custom tags replaced, then variables substituted, into `out` (emptied
    /// first; its storage is reused from line to line). True when `out` holds no brace and no
    /// escaped one: plain words, as IsPlainWords would find.
    virtual bool PrepareText(std::string& out) const;
    /// 6. Says the text (`plainWords` as PrepareText returned); the block goes on when the line
    /// is done. `text` may be left holding other storage to reuse.
    virtual void SayText(SayDialog& dialog, std::string& text, bool plainWords);

    Character* Speaker() const;

private:
    int executionCount_ = 0;
    // The character the reference led to when last read: reading it costs a type check per line.
    mutable const engine::Object* speakerTarget_ = nullptr;
    mutable Character* speaker_ = nullptr;
};

}  // namespace flowchart
