// A one-line text input: focused by a tap (which opens the on-screen keyboard), it takes the
// text typed while focused, deletes the last character on Backspace and ends editing on Return.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Input;

class InputField : public Cloneable<InputField, Selectable> {
public:
    std::string text;
    /// Most characters (UTF-8 code points) the text may hold; 0 is no limit.
    int characterLimit = 0;
    /// Shows `text`; the placeholder is drawn only while `text` is empty.
    Weak<Text> textComponent;
    Weak<Text> placeholder;

    UIEvent<std::string> onValueChanged;  // after every change of `text`
    UIEvent<std::string> onEndEdit;       // when editing ends (Return, a tap elsewhere, Deactivate)
    UIEvent<std::string> onSelect;        // when the field gains focus

    /// Sets the text (cut to the limit) and raises onValueChanged if it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    /// Focuses the field: it is selected, the keyboard opens and typing goes to it.
    void ActivateInputField();
    /// Ends editing: the keyboard closes and onEndEdit is raised (only if it was focused).
    void DeactivateInputField();
    bool IsFocused() const { return focused_; }

    /// Event-system side: applies this frame's typed text and keys to a focused field.
    void ProcessKeyboard(const Input& input);

    void OnPointerClick() override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;
    std::string TypeName() const override { return "InputField"; }

private:
    void Display();
    std::string Limited(std::string value) const;
    bool focused_ = false;
};

/// Number of UTF-8 code points in a text.
std::size_t CountCharacters(std::string_view utf8);
/// The text without its last UTF-8 code point (a whole multi-byte character goes at once).
void RemoveLastCharacter(std::string& utf8);

}  // namespace engine
