// The canvas fits any screen letterboxed and centred, and screen points map back onto it.
#include "app/sdl/canvas_view.h"

#include <gtest/gtest.h>

#include <string>

namespace app::sdl {
namespace {

// Runs CanvasView::Fit over a table of window sizes and compares the scale, the viewport offset
// and the conversions in both directions with values worked out by hand. A separate test covers
// points in the bars and a screen of zero size.
struct FitCase {
    const char* name;
    int width, height;
    float scale, offsetX, offsetY;
};
// The scale is the smaller of width / 1080 and height / 1920, and the spare room is halved:
// 1000x960 gives 0.5, a canvas 540 pixels wide and (1000 - 540) / 2 = 230 on each side.
const FitCase kFitCases[] = {
    {"exact_half", 540, 960, 0.5f, 0, 0},
    {"wide_window_bars_left_right", 1000, 960, 0.5f, 230, 0},
    {"tall_window_bars_top_bottom", 540, 1160, 0.5f, 0, 100},
    {"full_size", 1080, 1920, 1, 0, 0},
};

class CanvasFit : public testing::TestWithParam<FitCase> {};

TEST_P(CanvasFit, CentresTheCanvasAndMapsPointsBothWays) {
    const FitCase& c = GetParam();
    const CanvasView view = CanvasView::Fit(c.width, c.height);
    EXPECT_FLOAT_EQ(view.Scale(), c.scale);
    const ScreenRect port = view.Viewport();
    EXPECT_FLOAT_EQ(port.x, c.offsetX);
    EXPECT_FLOAT_EQ(port.y, c.offsetY);

    // The canvas's lower-left corner is the bottom-left of the viewport on screen.
    EXPECT_FLOAT_EQ(view.ScreenX(0), c.offsetX);
    EXPECT_FLOAT_EQ(view.ScreenY(0), c.offsetY + 1920 * c.scale);
    const ScreenRect r = view.ToScreen({100, 200, 300, 400});
    // Screen y grows downwards, so the top of the screen rect comes from the high canvas edge, 200
    // + 400 = 600.
    EXPECT_FLOAT_EQ(r.y, c.offsetY + (1920 - 600) * c.scale);
    EXPECT_FLOAT_EQ(r.h, 400 * c.scale);

    const engine::Vec2 back = view.ToCanvas(view.ScreenX(250), view.ScreenY(1700));
    EXPECT_NEAR(back.x, 250, 1e-3);
    EXPECT_NEAR(back.y, 1700, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasFit, testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasView, PointsInTheBarsLandOffTheCanvasAndAnEmptyScreenStillMaps) {
    const CanvasView view = CanvasView::Fit(1000, 960);
    // (10 - 230) / 0.5 = -440: the result is not clamped to the canvas.
    EXPECT_LT(view.ToCanvas(10, 480).x, 0);
    EXPECT_GT(view.ToCanvas(990, 480).x, 1080);
    const CanvasView none = CanvasView::Fit(0, 0);
    EXPECT_GT(none.Scale(), 0);
    const engine::Vec2 p = none.ToCanvas(0, 0);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace app::sdl
