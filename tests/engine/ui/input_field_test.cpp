// Focus by tap, typing with UTF-8 and a character limit, Backspace, Return, and the keyboard.
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Drives a text field with simulated taps, typing and key presses, then compares its text and
// raised events with the expected ones. The fixture builds the field with its text and placeholder
// children, and records value changes, ended edits and keyboard state in three vectors in order of
// arrival. Typing counts only once a tap or ActivateInputField has given focus, and a frame must
// run before its result is read. This point is the centre of the field's box, x 100 to 500 and y
// 500 to 600; the next one lies outside it.
constexpr Vec2 kOnField{300, 550};
constexpr Vec2 kElsewhere{900, 1800};

class InputFieldTest : public testing_ui::UiTest {
protected:
    InputFieldTest() {
        GameObject& canvas = MakeCanvas();
        GameObject& o = Box(canvas, "NameInput", {100, 500, 400, 100});
        o.AddComponent<Image>();
        field = &o.AddComponent<InputField>();
        field->textComponent = &Box(o, "Text", {0, 0, 400, 100}).AddComponent<Text>();
        field->placeholder = &Box(o, "Placeholder", {0, 0, 400, 100}).AddComponent<Text>();
        field->placeholder->text = "Enter name...";
        field->onValueChanged.Add(this, [this](std::string v) { changes.push_back(std::move(v)); });
        field->onEndEdit.Add(this, [this](std::string v) { ended.push_back(std::move(v)); });
        Events().keyboardChanged.Add(this, [this](bool open) { keyboard.push_back(open); });
    }
    InputField* field = nullptr;
    std::vector<std::string> changes, ended;
    std::vector<bool> keyboard;
};

TEST_F(InputFieldTest, TapFocusesAndOpensTheKeyboard) {
    // Starts non-empty, so the empty string expected below shows that onSelect was really raised.
    std::string selected = "none";
    field->onSelect.Add(this, [&selected](std::string v) { selected = std::move(v); });
    Tap(kOnField);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(Events().KeyboardShown());
    EXPECT_EQ(Events().KeyboardOwner(), field);
    EXPECT_EQ(keyboard, std::vector<bool>{true});
    EXPECT_EQ(selected, "");
}

TEST_F(InputFieldTest, TypingIsIgnoredUntilFocused) {
    Type("abc");
    Frame();
    EXPECT_EQ(field->text, "");
    EXPECT_TRUE(changes.empty());
}

// Each step is typed text, or "\b" for a Backspace press; one step a frame.
struct TypingCase {
    const char* name;
    // Counted in characters; 0 means no limit.
    int limit;
    std::vector<std::string> steps;
    std::string want;
};
// In limit_counts_characters_not_bytes, three two-byte letters make six bytes, and a limit of 2
// keeps four of them. In limit_frees_room_after_backspace, c is refused after ab, Backspace leaves
// a, and d then fits, giving ad.
const TypingCase kTypingCases[] = {
    {"plain", 0, {"Ada"}, "Ada"},
    {"across_frames", 0, {"Ad", "a"}, "Ada"},
    {"backspace_removes_last", 0, {"Adam", "\b"}, "Ada"},
    {"backspace_removes_whole_accented_letter", 0, {"Zoé", "\b"}, "Zo"},
    {"backspace_removes_whole_emoji", 0, {"a\xF0\x9F\x98\x80", "\b"}, "a"},
    {"backspace_on_empty_is_harmless", 0, {"\b", "x"}, "x"},
    {"limit_cuts_extra_characters", 3, {"abcdef"}, "abc"},
    {"limit_counts_characters_not_bytes", 2, {"\xC3\xA9\xC3\xA9\xC3\xA9"}, "\xC3\xA9\xC3\xA9"},
    {"limit_frees_room_after_backspace", 2, {"ab", "c", "\b", "d"}, "ad"},
    {"control_characters_dropped", 0, {"a\tb\nc\x7F"}, "abc"},
    {"malformed_bytes_dropped", 0, {"a\xC3", "b\xFF"}, "ab"},
};

// Adds only the parameter interface, because the fixture already brings in testing::Test and
// TestWithParam would add it a second time.
class Typing : public InputFieldTest, public testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, BuildsTheText) {
    field->characterLimit = GetParam().limit;
    Tap(kOnField);
    for (const std::string& step : GetParam().steps) {
        // Only a step that is exactly "\b" becomes a key press; inside a longer string it would be
        // typed as text.
        if (step == "\b")
            Key(Key::Backspace);
        else
            Type(step);
        Frame();
    }
    EXPECT_EQ(field->text, GetParam().want);
    EXPECT_EQ(field->textComponent->text, GetParam().want);
    // A case that ends empty may raise no change at all, so the last change is read only when text
    // is expected.
    if (!GetParam().want.empty()) {
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.back(), GetParam().want);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Typing, testing::ValuesIn(kTypingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFieldTest, ReturnEndsEditingWithTheText) {
    Tap(kOnField);
    Type("Mia");
    Frame();
    Key(Key::Return);
    Frame();
    EXPECT_EQ(ended, std::vector<std::string>{"Mia"});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Events().KeyboardShown());
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
    // Focus went with Return, so this letter must not reach the text.
    Type("x");
    Frame();
    EXPECT_EQ(field->text, "Mia");
}

TEST_F(InputFieldTest, TapElsewhereEndsEditing) {
    Tap(kOnField);
    Type("Mo");
    Frame();
    Tap(kElsewhere);
    EXPECT_EQ(ended, std::vector<std::string>{"Mo"});
    EXPECT_FALSE(Events().KeyboardShown());
}

TEST_F(InputFieldTest, HidingTheFieldClosesTheKeyboard) {
    field->ActivateInputField();
    EXPECT_TRUE(Events().KeyboardShown());
    field->gameObject().SetActive(false);
    Frame();
    EXPECT_FALSE(Events().KeyboardShown());
    // One entry holding empty text: the edit did end, which an empty vector would not show.
    EXPECT_EQ(ended, std::vector<std::string>{""});
}

TEST_F(InputFieldTest, PlaceholderIsDrawnOnlyWhileEmpty) {
    EXPECT_TRUE(field->placeholder->Enabled());
    field->SetText("Lou");
    EXPECT_FALSE(field->placeholder->Enabled());
    EXPECT_EQ(field->textComponent->text, "Lou");
    field->SetText("");
    EXPECT_TRUE(field->placeholder->Enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"Lou", ""}));
}

}  // namespace
}  // namespace engine
