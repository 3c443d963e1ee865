/*
 * Edits one line of UTF-8 text while the field holds focus. Typed bytes are filtered, appended to
 * a copy, cut to the limit and stored through SetText, which refreshes the display and tells
 * listeners. Focus, kept in focused_, goes along with the on-screen keyboard, and Return,
 * deselection and disabling all end it through DeactivateInputField.
 */
#include "engine/ui/input_field.h"

#include "engine/engine.h"
#include "engine/font.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {

// Keeps printable characters of typed text; control characters and malformed bytes are dropped.
std::string Printable(std::string_view typed) {
    std::string out;
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t begin = i;
        const char32_t c = NextCodePoint(typed, i);
        // U+FFFD can come from bad bytes or from a replacement character that was really typed;
        // only the latter is spelled EF BF BD in the input, so it is kept.
        const bool malformed = c == 0xFFFD && typed.substr(begin, i - begin) != "\xEF\xBF\xBD";
        if (malformed || c < 0x20 || c == 0x7F) continue;
        out.append(typed.substr(begin, i - begin));
    }
    return out;
}

}  // namespace

std::size_t CountCharacters(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        NextCodePoint(utf8, i);
        ++count;
    }
    return count;
}

void RemoveLastCharacter(std::string& utf8) {
    if (utf8.empty()) return;
    // Find the start of the last code point by walking the string forwards, so malformed tails
    // lose one byte at a time, just as they were read.
    std::size_t last = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        last = i;
        NextCodePoint(utf8, i);
    }
    utf8.erase(last);
}

std::string InputField::Limited(std::string value) const {
    if (characterLimit <= 0) return value;
    std::size_t count = 0;
    for (std::size_t i = 0; i < value.size();) {
        // Counts code points but cuts at a byte index: with a limit of 3, "héllo" stops at byte 4,
        // past the two-byte é, and leaves "hél".
        if (count == static_cast<std::size_t>(characterLimit)) {
            value.erase(i);
            break;
        }
        NextCodePoint(value, i);
        ++count;
    }
    return value;
}

void InputField::SetText(std::string value) {
    value = Limited(std::move(value));
    if (value == text) return;
    text = std::move(value);
    Display();
    onValueChanged.Raise(text);
}

void InputField::SetTextWithoutNotify(std::string value) {
    text = Limited(std::move(value));
    Display();
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    auto& events = EventSystem::Of(GetEngine());
    // Selecting first lets a previously focused field hear OnDeselect and give up the keyboard
    // before this one takes it.
    if (events.CurrentSelected() != &gameObject()) events.SetSelected(&gameObject());
    if (focused_) return;
    focused_ = true;
    events.OpenKeyboard(*this);
    onSelect.Raise(text);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the calls below, so a listener that deactivates the field again returns early
    // and onEndEdit is not raised twice.
    focused_ = false;
    if (auto* events = GetEngine().Service<EventSystem>()) events->CloseKeyboard(*this);
    onEndEdit.Raise(text);
}

void InputField::ProcessKeyboard(const Input& input) {
    if (!focused_) return;
    std::string value = text;
    std::string typed = Printable(input.TextTyped());
    if (!typed.empty()) value = Limited(value + typed);
    // Backspace acts after the limit: a full "abc" with limit 3 that gets "d" and Backspace in one
    // frame ends as "ab".
    if (input.GetKeyDown(Key::Backspace)) RemoveLastCharacter(value);
    SetText(std::move(value));
    if (input.GetKeyDown(Key::Return)) DeactivateInputField();
}

void InputField::OnPointerClick() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnEnable() {
    Selectable::OnEnable();
    Display();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    map.Remap(textComponent);
    map.Remap(placeholder);
}

void InputField::Display() {
    if (Text* shown = textComponent.Get()) shown->text = text;
    if (Text* hint = placeholder.Get(); hint && hint->Enabled() != text.empty()) hint->SetEnabled(text.empty());
}

}  // namespace engine
