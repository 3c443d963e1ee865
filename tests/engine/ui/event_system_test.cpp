// Which object a tap lands on, when a click is delivered, selection, and screen taps.
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// The button covers x from 100 to 300 and y from 100 to 200. The first point below is its centre,
// the second is far outside it on empty canvas.
constexpr Rect kButtonRect{100, 100, 200, 100};
constexpr Vec2 kOnButton{200, 150};
constexpr Vec2 kOffButton{800, 1500};

class EventSystemTest : public testing_ui::UiTest {
protected:
    EventSystemTest() : canvas(MakeCanvas()), button(CountingButton(canvas, "Button", kButtonRect, clicks)) {}
    GameObject& canvas;
    // Must stay between canvas and button. Members are initialised in the order they are declared,
    // and the button is built from the canvas and from a reference to this counter. Declared after
    // the button, the counter would be set to 0 only once the button already held it.
    int clicks = 0;
    Button& button;
};

TEST_F(EventSystemTest, TapClicksOnceAndIsConsumed) {
    Down(kOnButton);
    Frame();
    EXPECT_EQ(clicks, 0);  // a click needs the release
    EXPECT_TRUE(Events().TapConsumed());
    EXPECT_FALSE(Events().ScreenTapped());
    EXPECT_TRUE(Events().IsPointerOverUI());
    EXPECT_EQ(Events().PressedObject(), &button.gameObject());
    Up(kOnButton);
    Frame();
    EXPECT_EQ(clicks, 1);
    // LastPressed survives the release, whereas PressedObject holds just while the pointer is
    // down.
    EXPECT_EQ(Events().LastPressed(), &button.gameObject());
    EXPECT_EQ(Events().PressedObject(), nullptr);
    Frame();
    Frame();
    // Frames without new input must not deliver the same click again.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Events().IsPointerOverUI());
}

TEST_F(EventSystemTest, DownAndUpInOneFrameClicksToo) {
    Down(kOnButton);
    // Both events reach the same frame, so they have to be handled one after the other. Looking
    // just at the pointer's final state would miss the press.
    Up(kOnButton);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressingAndReleasingElsewhereDoesNotClick) {
    Down(kOnButton);
    Frame();
    Up(kOffButton);
    Frame();
    // The second half tests the other direction: a press on empty canvas followed by a release on
    // the button. A click needs both ends on the same control.
    Down(kOffButton);
    Frame();
    Up(kOnButton);
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, TapOnLabelReachesTheButtonAbove) {
    // The label covers the whole button and is drawn over it, so the tap hits the label first and
    // has to climb to its parent to find something clickable.
    Box(button.gameObject(), "Label", {0, 0, 200, 100}).AddComponent<Text>().text = "PLAY";
    Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TapOnNothingIsAScreenTap) {
    Down(kOffButton);
    Frame();
    EXPECT_TRUE(Events().ScreenTapped());
    EXPECT_FALSE(Events().TapConsumed());
    EXPECT_FALSE(Events().IsPointerOverUI());
    Up(kOffButton);
    Frame();
    EXPECT_FALSE(Events().ScreenTapped());  // only on the frame the pointer went down
}

TEST_F(EventSystemTest, PopupOverTheButtonTakesTheTap) {
    GameObject& popup = canvas.CreateChild("Popup");
    popup.Rect().Stretch();
    popup.AddComponent<Image>().color = {0, 0, 0, 0};  // an invisible blocker still blocks
    Tap(kOnButton);
    EXPECT_EQ(clicks, 0);
    // Raycast names the object that was hit, even one that has no click handler. This is what
    // keeps the button below from being tried.
    EXPECT_EQ(Events().Raycast(kOnButton), &popup);

    popup.SetActive(false);
    Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SortingOrderWinsOverCreationOrder) {
    int backClicks = 0;
    GameObject& back = MakeCanvas("Back", -1);
    // This button has the same rect as the fixture's, so the canvas order alone decides which of
    // the two gets the tap.
    CountingButton(back, "BackButton", kButtonRect, backClicks);
    Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(backClicks, 0);

    // The order is read again for each tap, so changing it at run time is enough to bring the
    // canvas to the front.
    back.GetComponent<Canvas>()->sortingOrder = 1;
    Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(backClicks, 1);
}

TEST_F(EventSystemTest, NestedCanvasThatOverridesSortingIsHitAtItsOwnOrder) {
    GameObject& nested = canvas.CreateChild("Nested");
    nested.Rect().Stretch();
    auto& nestedCanvas = nested.AddComponent<Canvas>();
    int lowClicks = 0;
    CountingButton(nested, "Low", kButtonRect, lowClicks);
    // As first child it lies under the button, so the first tap can reach it only through its own
    // sorting order.
    nested.SetSiblingIndex(0);  // drawn before the button in hierarchy order
    nestedCanvas.overrideSorting = true;
    nestedCanvas.sortingOrder = 5;
    Tap(kOnButton);
    EXPECT_EQ(lowClicks, 1);
    EXPECT_EQ(clicks, 0);

    nestedCanvas.overrideSorting = false;  // back in its parent's drawing order, under the button
    Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
}

// A cover over the button, in each of the ways that lets a tap through to it (or not).
enum class Cover { Opaque, NotRaycastTarget, Inactive, ComponentDisabled, GroupLetsTapsThrough, OutsideMask };
// One way to set up the cover, with whether a tap at the button's centre should still reach the
// button.
struct CoverCase {
    const char* name;
    Cover cover;
    bool buttonClicked;
};
const CoverCase kCoverCases[] = {
    {"opaque_cover_blocks", Cover::Opaque, false},
    {"not_a_raycast_target", Cover::NotRaycastTarget, true},
    {"inactive_cover", Cover::Inactive, true},
    {"disabled_image", Cover::ComponentDisabled, true},
    {"group_not_blocking", Cover::GroupLetsTapsThrough, true},
    {"masked_away", Cover::OutsideMask, true},
};

class CoverTest : public EventSystemTest, public testing::WithParamInterface<CoverCase> {};

TEST_P(CoverTest, TapReachesTheButtonOnlyThroughWhatIgnoresTaps) {
    GameObject& holder = canvas.CreateChild("Holder");
    holder.Rect().Stretch();
    GameObject& cover = holder.CreateChild("Cover");
    // Holder and cover fill the canvas and come after the button in the hierarchy. Left as it is,
    // the cover takes every tap; each case below changes one thing about it.
    cover.Rect().Stretch();
    auto& image = cover.AddComponent<Image>();
    switch (GetParam().cover) {
        case Cover::Opaque: break;
        case Cover::NotRaycastTarget: image.raycastTarget = false; break;
        case Cover::Inactive: cover.SetActive(false); break;
        case Cover::ComponentDisabled: image.SetEnabled(false); break;
        // The group sits on the parent, so this case also checks that the setting carries down to
        // the cover.
        case Cover::GroupLetsTapsThrough: holder.AddComponent<CanvasGroup>().blocksRaycasts = false; break;
        case Cover::OutsideMask:
            // Drops the stretched anchors and returns to the default size of 100 by 100. With
            // anchors and pivot at the lower left, the mask then spans 600 to 700 on both axes,
            // well away from the button.
            holder.Rect() = {};
            holder.Rect().anchorMin = holder.Rect().anchorMax = holder.Rect().pivot = {0, 0};
            holder.Rect().anchoredPosition = {600, 600};
            holder.AddComponent<RectMask>();  // the cover stretches over the screen, clipped to 100x100
            // A stretched rect adds sizeDelta to its parent's size, making the cover 2100 on a
            // side. It lies over the button, so the mask alone is what lets the tap through.
            cover.Rect().sizeDelta = {2000, 2000};
            break;
    }
    Tap(kOnButton);
    EXPECT_EQ(clicks, GetParam().buttonClicked ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoverTest, testing::ValuesIn(kCoverCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, NonInteractableButtonTakesTheTapWithoutClicking) {
    button.interactable = false;
    Down(kOnButton);
    Frame();
    EXPECT_TRUE(Events().TapConsumed());  // not a screen tap: the player hit a control
    Up(kOnButton);
    Frame();
    EXPECT_EQ(clicks, 0);
    // Press obeys the same rule as a tap and reports through its result that nothing was clicked.
    EXPECT_FALSE(button.Press());

    button.interactable = true;
    // The button's own flag is true again here, so it is the group on its ancestor that refuses
    // the click.
    canvas.AddComponent<CanvasGroup>().interactable = false;
    Tap(kOnButton);
    EXPECT_FALSE(button.Press());
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, PressClicksAsATapWould) {
    // Press clicks at once, without pointer input or a frame, and still updates the last pressed
    // object and the selection as a tap does.
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Events().LastPressed(), &button.gameObject());
    EXPECT_EQ(Events().CurrentSelected(), &button.gameObject());
}

TEST_F(EventSystemTest, TapSelectsAndATapElsewhereClears) {
    Tap(kOnButton);
    EXPECT_EQ(Events().CurrentSelected(), &button.gameObject());
    Tap(kOffButton);
    // A tap that hits no control still changes the selection: it clears it.
    EXPECT_EQ(Events().CurrentSelected(), nullptr);
}

TEST_F(EventSystemTest, DisabledLookFollowsInteractable) {
    button.interactable = false;
    Frame();
    Frame();
    EXPECT_EQ(button.CurrentState(), SelectionState::Disabled);
    EXPECT_EQ(button.targetGraphic->tint, button.colors.disabled);
    button.interactable = true;
    Frame();
    EXPECT_EQ(button.targetGraphic->tint, button.colors.normal);
}

// The coroutine stores just the reference, so the object must outlive it. The code after the wait
// runs once the frame has been drawn.
Routine SwitchOnAtTheFramesEnd(GameObject& object) {
    co_await EndOfFrame{};
    object.SetActive(true);
}

// Switched on by the end-of-frame routines, a control gets its state's look by the next frame's
// drawing; switched on anywhere else, at once.
TEST_F(EventSystemTest, AControlSwitchedOnHasItsLookWhenNextDrawn) {
    button.gameObject().SetActive(false);
    button.interactable = false;
    Color drawn = Color::White();
    // Records the tint at the moment of drawing, which a check after Frame could not tell apart
    // from a later change. It captures a local by reference, so it is removed again once the
    // frames are over.
    const int hook = engine.AddPhaseHook(FramePhase::Draw, [&](double) { drawn = button.targetGraphic->tint; });
    // The canvas runs the routine because the button's own object is switched off at this point.
    canvas.GetComponent<Canvas>()->StartCoroutine(SwitchOnAtTheFramesEnd(button.gameObject()));
    Frame();
    EXPECT_TRUE(button.gameObject().ActiveSelf());
    // The button came on at the end of the previous frame, after that frame's drawing. This frame
    // is the first to draw it and overwrites what the hook recorded before.
    Frame();
    engine.RemovePhaseHook(hook);
    EXPECT_EQ(drawn, button.colors.disabled);

    button.gameObject().SetActive(false);
    // Switching off resets the tint to white, so the disabled tint below cannot be a leftover. No
    // frame runs in between, which shows that the look is applied during SetActive.
    EXPECT_EQ(button.targetGraphic->tint, Color::White());
    button.gameObject().SetActive(true);
    EXPECT_EQ(button.targetGraphic->tint, button.colors.disabled);
}

TEST_F(EventSystemTest, FailingClickHandlerIsLoggedAndTheFrameGoesOn) {
    log::Capture capture;
    // Turning the echo off keeps the expected error out of the test output; the capture still
    // receives it.
    log::SetEcho(false);
    button.onClick.Add(this, [] { throw std::runtime_error("boom"); });
    Tap(kOnButton);
    log::SetEcho(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(capture.Has(log::Level::Error, "boom")) << capture.Text();
    // A handler that threw does not disable the button: the counting handler runs again on the
    // next tap.
    Tap(kOnButton);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ClonedButtonHasItsOwnClickHandlers) {
    GameObject& copy = engine.Instantiate(button.gameObject(), &canvas);
    copy.Rect().anchoredPosition = {500, 500};
    auto* cloned = copy.GetComponent<Button>();
    ASSERT_NE(cloned, nullptr);
    // The copied button must tint its own image. A reference still pointing at the original's
    // image would change the look of the wrong button.
    EXPECT_EQ(cloned->targetGraphic.Get(), copy.GetComponent<Image>());
    int copyClicks = 0;
    cloned->onClick.Add(&copyClicks, [&copyClicks] { ++copyClicks; });
    Frame();
    Tap({550, 550});
    EXPECT_EQ(copyClicks, 1);
    // The copy did not take over the counting handler, so a tap on it leaves the original's count
    // at 0.
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine
