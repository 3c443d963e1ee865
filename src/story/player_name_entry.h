// The name-entry command: shows the entry panel with the character as customised so far, waits
// for a name, and puts it into a text variable, onto the story character and into the progress
// records. It owns no panel: the panel, its button and its text input are scene objects.
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "engine/json_record.h"
#include "engine/object.h"
#include "flowchart/command.h"
#include "flowchart/object_ref.h"
#include "flowchart/references.h"

namespace engine {
class Animator;
class Button;
class InputField;
}  // namespace engine

namespace game {

/// A typed name without the white space around it; empty when nothing else was typed.
std::string TrimmedName(std::string_view typed);

class GetCharacterName : public flowchart::Command {
public:
    flowchart::ObjectRef character;                // the story character that takes the name
    flowchart::StringVariableRef stringVariable;   // where the name is kept (saved with the book)
    flowchart::ObjectRef inputParent;              // the entry panel
    flowchart::ObjectRef _backHairImage, _frontHairImage, _faceImage, _lowerBodyImage, _outfitImage;  // preview
    engine::Weak<engine::Animator> animator;       // the panel's, taken when the command runs
    engine::Weak<engine::Button> btn;              // the panel's first button, found when the command runs
    engine::Weak<engine::InputField> inputField;   // the panel's first text input, found when the command runs

    static constexpr auto Fields() {
        using C = GetCharacterName;
        return std::tuple{engine::Field("character", &C::character),
                          engine::Field("stringVariable", &C::stringVariable),
                          engine::Field("inputParent", &C::inputParent),
                          engine::Field("_backHairImage", &C::_backHairImage),
                          engine::Field("_frontHairImage", &C::_frontHairImage),
                          engine::Field("_faceImage", &C::_faceImage),
                          engine::Field("_lowerBodyImage", &C::_lowerBodyImage),
                          engine::Field("_outfitImage", &C::_outfitImage)};
    }

    std::string_view TypeName() const override { return "GetCharacterName"; }
    /// Shows the panel, previews the current look, fires "In", opens the keyboard and waits.
    void OnEnter() override;
    /// Removes the handlers from the button and the input, so a later press does nothing.
    void OnExit() override;
    /// The button: a non-empty input becomes the name and the story goes on.
    void BtnClickListener();
    /// The end of editing (Return, keyboard closed): a non-empty text becomes the name, the panel
    /// plays "Out" and the story goes on.
    void OnEndEditListener(const std::string& s);

    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.5f, 0.9f, 0.9f, 1}; }
    void Validate(flowchart::CommandCheck& check) const override;

private:
    void TakeName(const std::string& name);
};

}  // namespace game
