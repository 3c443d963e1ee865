// How a frame reads in the terminal: rows top to bottom and left to right, reachable controls
// numbered in that order, counts named by the icon beside them, and nothing that lies under a
// popup's cover or mostly off the screen.
#include "app/text/screen_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

namespace app::text {
namespace {

using engine::GameObject;
using engine::Rect;

// Builds small canvases by hand and compares the lines read from them with the exact text wanted.
class ScreenTextTest : public engine::testing_ui::UiTest {
protected:
    // The FreeType metrics are registered in the constructor, so they are in place before a test
    // adds its first text.
    ScreenTextTest() { engine.SetService<engine::FontMetrics>(std::make_shared<engine::FreeTypeFonts>()); }

    // Returns the text itself so that a caller can go on to change it, for instance to stop it
    // taking taps.
    static engine::Text& Label(GameObject& parent, const std::string& name, Rect r, const std::string& text) {
        auto& t = Box(parent, name, r).AddComponent<engine::Text>();
        t.text = text;
        t.font.size = 36;
        return t;
    }
    // A count with its icon, as the HUD and the price badges draw them.
    static void Count(GameObject& parent, const std::string& name, Rect r, const std::string& icon, const std::string& n) {
        // The icon fills the first 60 units and the number starts at 70, so a pill 200 wide leaves
        // 130 for the number. Neither part takes taps, so a badge on a button does not block the
        // button under it.
        GameObject& pill = Box(parent, name, r);
        auto& image = ImageBox(pill, "Icon", {0, 0, 60, r.height});
        image.sprite = icon;
        image.raycastTarget = false;
        Label(pill, "Count", {70, 0, r.width - 70, r.height}, n).raycastTarget = false;
    }
    // The label is a child of the button, which is how the button comes to be read by its words
    // and not by its object name.
    engine::Button& TextButton(GameObject& parent, const std::string& name, Rect r, const std::string& label) {
        auto& button = CountingButton(parent, name, r, clicks_);
        Label(button.gameObject(), "Label", {0, 0, r.width, r.height}, label);
        return button;
    }

    // Runs a frame before reading, so that what the test has just built or switched off is taken
    // into account.
    std::vector<std::string> Lines() {
        Frame();
        return ReadScreen(engine).lines;
    }

    int clicks_ = 0;
};

TEST_F(ScreenTextTest, ReadsRowsTopDownWithReachableControlsNumberedAndCountsNamed) {
    GameObject& canvas = MakeCanvas();
    // Heights count from the bottom, so 1800 is the top row. Within it the left edges 20, 600 and
    // 850 give settings, keys, gems, although the gems are built first.
    Count(canvas, "Gems", {850, 1800, 200, 80}, "ui_icon_gem", "20");
    Count(canvas, "Keys", {600, 1800, 200, 80}, "ui_icon_key", "1");
    CountingButton(canvas, "SettingsButton", {20, 1800, 80, 80}, clicks_);
    ImageBox(canvas, "Banner", {0, 1580, 1080, 120});  // under the title, and it takes taps
    Label(canvas, "Title", {100, 1600, 800, 80}, "Stories").raycastTarget = false;
    // Spans 1000 to 1800 on a screen 1080 wide: only 80 of its 800 units show, so it is left out
    // of the lines.
    Label(canvas, "NextPage", {1000, 1600, 800, 80}, "Chapter 2 of 3");  // peeking in from the right edge
    engine::Button& premium = TextButton(canvas, "Option1", {100, 800, 860, 130}, "Look closer");
    // The badge hangs under the button, so its count joins the button's own label as "(5 gems)"
    // and does not become a separate text.
    GameObject& badge = Box(premium.gameObject(), "PriceBadge", {700, 20, 150, 90});
    Count(badge, "Price", {0, 0, 150, 90}, "story_gem_badge", "5");
    // A control that is not interactable is still read, but gets no number.
    TextButton(canvas, "SubmitButton", {100, 400, 860, 130}, "SUBMIT").interactable = false;

    // A count of one takes the singular, "1 key" beside "20 gems".
    const std::vector<std::string> want{"[1] Settings   1 key   20 gems", "Stories", "[2] Look closer (5 gems)", "SUBMIT"};
    EXPECT_EQ(Lines(), want);
    const ScreenText screen = ReadScreen(engine);
    // The list counts from 0 while the screen counts from 1, so choices[1] is the one printed as
    // [2]. SUBMIT is not in it.
    ASSERT_EQ(screen.choices.size(), 2u);
    EXPECT_EQ(screen.choices[1].label, "Look closer (5 gems)");
    EXPECT_EQ(screen.choices[1].control.Get(), &premium.gameObject());
}

// READ spans heights 300 to 420 and the window starts at 700, so it is the cover alone, not the
// window, that puts READ out of reach.
TEST_F(ScreenTextTest, APopupCoverHidesTheTextsAndControlsUnderIt) {
    GameObject& panel = MakeCanvas("Panel", 0);
    Label(panel, "BookTitle", {100, 1500, 800, 80}, "Book 1");
    engine::Button& read = TextButton(panel, "ReadButton", {100, 300, 400, 120}, "READ");
    GameObject& popups = MakeCanvas("Popups", 10);
    // Half transparent, so the panel would still show through; being visible is not enough for a
    // text to be read.
    ImageBox(popups, "Cover", {0, 0, 1080, 1920}).color = {0, 0, 0, 0.5f};
    GameObject& window = Box(popups, "Window", {90, 700, 900, 600});
    window.AddComponent<engine::Image>();
    Label(window, "Message", {50, 400, 800, 80}, "Out of keys");
    engine::Button& close = TextButton(window, "CloseButton", {250, 50, 400, 120}, "CLOSE");

    EXPECT_EQ(Lines(), (std::vector<std::string>{"Out of keys", "[1] CLOSE"}));
    engine::Vec2 at;
    // The result tells whether the control can be tapped at all; the point itself is not checked
    // here.
    EXPECT_TRUE(TapPointOf(engine, close.gameObject(), at));
    EXPECT_FALSE(TapPointOf(engine, read.gameObject(), at));

    // With the popup gone the panel is read again, and READ takes number 1 because numbers are
    // given afresh for each reading.
    popups.SetActive(false);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Book 1", "[1] READ"}));
}

// Endings such as Button, Btn and Toggle are dropped unless nothing else would remain, as with
// plain "Button". Capitals and underscores split the words.
TEST(ControlName, NamesAControlWithoutTextByItsObject) {
    const std::pair<const char*, const char*> cases[] = {
        {"HomeButton", "Home"},     {"SettingsBtn", "Settings"}, {"musicToggle", "Music"},
        {"FeedbackCloseButton", "Feedback Close"}, {"player_name_input", "Player name input"},
        {"Button", "Button"},
        // In the words a player would use: what the control belongs to is left out.
        {"BodyTonePanelPrevious", "Previous"}, {"HairPanelNext", "Next"}, {"HUDHomeButton", "Home"},
        {"HUDCustomizationButton", "Customise"}, {"VisualOption2_1", "Picture 1"},
    };
    for (const auto& [name, want] : cases) EXPECT_EQ(ControlName(name), want) << name;
}

}  // namespace
}  // namespace app::text
