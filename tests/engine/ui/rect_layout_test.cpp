// Where anchors, pivot, size, position and scale put a rect on the 1080x1920 canvas.
#include "engine/ui/rect_layout.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace engine {
namespace {

struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec3 scale;
    Rect want;
};

// The parent is the full canvas at scale 1 unless a case says otherwise.
const LayoutCase kLayoutCases[] = {
    {"centred_default", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {1, 1, 1}, {490, 910, 100, 100}},
    {"lower_left_corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {1, 1, 1}, {10, 20, 100, 50}},
    {"upper_right_pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1, 1, 1}, {870, 1810, 200, 100}},
    {"stretch_full", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {1, 1, 1}, {0, 0, 1080, 1920}},
    {"stretch_with_margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -100}, {1, 1, 1}, {20, 50, 1040, 1820}},
    {"top_band", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 200}, {1, 1, 1}, {0, 1720, 1080, 200}},
    {"stretch_offset_by_position", {0, 0}, {1, 0}, {.5f, 0}, {30, 40}, {0, 100}, {1, 1, 1}, {30, 40, 1080, 100}},
    {"scaled_about_centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {2, 2, 1}, {440, 860, 200, 200}},
    {"scaled_about_corner", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 100}, {1.5f, .5f, 1}, {100, 100, 150, 50}},
    {"mirrored_keeps_positive_size", {0, 0}, {0, 0}, {0, 0}, {100, 0}, {100, 50}, {-1, 1, 1}, {0, 0, 100, 50}},
};

class RectLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayout, PlacesChildOnFullCanvas) {
    const LayoutCase& c = GetParam();
    RectTransform t;
    t.anchorMin = c.anchorMin;
    t.anchorMax = c.anchorMax;
    t.pivot = c.pivot;
    t.anchoredPosition = c.anchoredPosition;
    t.sizeDelta = c.sizeDelta;
    t.localScale = c.scale;
    EXPECT_EQ(PlaceChild(Placement{}, t).rect, c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectLayout, testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

using RectLayoutTree = testing_ui::UiTest;

TEST_F(RectLayoutTree, RootCanvasCoversCanvasWhateverItsTransform) {
    GameObject& canvas = MakeCanvas();
    canvas.Rect().sizeDelta = {5, 5};
    canvas.Rect().localScale = {3, 3, 1};
    EXPECT_EQ(ScreenRect(canvas), CanvasRect());
    EXPECT_EQ(ScreenRect(testing_ui::UiTest::Box(canvas, "b", {10, 10, 20, 20})), (Rect{10, 10, 20, 20}));
}

TEST_F(RectLayoutTree, ParentScaleCarriesToChildrenAndTheirPositions) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = Box(canvas, "panel", {100, 200, 400, 600});
    panel.Rect().localScale = {.5f, .5f, 1};  // about its lower-left pivot
    GameObject& inner = Box(panel, "inner", {100, 100, 200, 200});
    GameObject& fill = panel.CreateChild("fill");
    fill.Rect().Stretch();

    EXPECT_EQ(ScreenRect(panel), (Rect{100, 200, 200, 300}));
    EXPECT_EQ(ScreenRect(inner), (Rect{150, 250, 100, 100}));
    EXPECT_EQ(ScreenRect(fill), ScreenRect(panel));
    EXPECT_EQ(PlacementOf(fill).localSize, (Vec2{400, 600}));  // its own units stay unscaled
    EXPECT_EQ(PlacementOf(inner).scale, (Vec2{.5f, .5f}));
}

// A mirrored panel (a portrait facing the other way) keeps its children inside it, mirrored
// about its pivot: a child near its left edge ends up near its right edge.
TEST_F(RectLayoutTree, MirroredParentKeepsItsChildrenInsideItMirrored) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = Box(canvas, "panel", {100, 200, 400, 600});
    panel.Rect().pivot = {0.5f, 0};
    panel.Rect().anchoredPosition = {300, 200};
    panel.Rect().localScale = {-1, 1, 1};
    GameObject& inner = Box(panel, "inner", {10, 20, 100, 50});
    GameObject& fill = panel.CreateChild("fill");
    fill.Rect().Stretch();

    EXPECT_EQ(ScreenRect(panel), (Rect{100, 200, 400, 600}));
    EXPECT_EQ(ScreenRect(fill), ScreenRect(panel));
    EXPECT_EQ(ScreenRect(inner), (Rect{390, 220, 100, 50}));
    EXPECT_EQ(PlacementOf(inner).scale, (Vec2{-1, 1}));
}

TEST_F(RectLayoutTree, TopmostCanvasOfAChainIsTheRoot) {
    GameObject& holder = ActiveScene().CreateObject("holder");
    holder.Rect().sizeDelta = {10, 10};
    GameObject& canvas = holder.CreateChild("canvas");
    canvas.AddComponent<Canvas>();
    GameObject& nested = Box(canvas, "nested", {0, 0, 500, 500});
    nested.AddComponent<Canvas>().overrideSorting = true;
    EXPECT_EQ(ScreenRect(canvas), CanvasRect());
    EXPECT_EQ(ScreenRect(Box(nested, "leaf", {50, 50, 10, 10})), (Rect{50, 50, 10, 10}));
}

// Placements are asked again and again while nothing moves, and the answers are kept: a change
// anywhere in the chain (the object, a parent, a canvas added on the way) is seen on the next
// question, and two objects whose chains hold the same transforms are placed alike.
TEST_F(RectLayoutTree, APlacementFollowsEveryChangeOfItsChain) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = Box(canvas, "panel", {100, 200, 400, 600});
    GameObject& inner = Box(panel, "inner", {10, 20, 100, 50});
    EXPECT_EQ(ScreenRect(inner), (Rect{110, 220, 100, 50}));
    EXPECT_EQ(ScreenRect(inner), (Rect{110, 220, 100, 50}));

    panel.Rect().anchoredPosition.x += 50;  // the parent moves
    EXPECT_EQ(ScreenRect(inner), (Rect{160, 220, 100, 50}));
    inner.Rect().sizeDelta = {30, 40};  // the object itself changes
    EXPECT_EQ(ScreenRect(inner), (Rect{160, 220, 30, 40}));
    panel.Rect().anchoredPosition.x -= 50;  // and back
    EXPECT_EQ(ScreenRect(inner), (Rect{110, 220, 30, 40}));

    GameObject& holder = ActiveScene().CreateObject("holder");  // a chain with no canvas yet
    GameObject& middle = Box(holder, "middle", {100, 200, 400, 600});
    GameObject& leaf = Box(middle, "leaf", {10, 20, 30, 40});
    EXPECT_EQ(ScreenRect(leaf), (Rect{110, 220, 30, 40}));
    middle.AddComponent<Canvas>();  // the middle becomes the top of the chain
    EXPECT_EQ(ScreenRect(leaf), (Rect{10, 20, 30, 40}));

    GameObject& other = Box(Box(canvas, "twin", {100, 200, 400, 600}), "inner", {10, 20, 30, 40});
    EXPECT_EQ(ScreenRect(other), (Rect{110, 220, 30, 40}));
    inner.SetParent(&other);  // a new chain under the same object
    EXPECT_EQ(ScreenRect(inner), (Rect{120, 240, 30, 40}));
}

}  // namespace
}  // namespace engine
