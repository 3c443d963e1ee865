// The renderer draws the UI model as the player sees it, checked on the pixels of the PNG it
// writes: colours and sprites in place and upright, texts inside their rects and as wide as laid
// out, turned items, fills, fades, tints, masks, and nothing in the letterbox bars.
#include "app/sdl/renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "offscreen_fixture.h"

namespace app::sdl {
namespace {

using engine::Vec2;
using testing_sdl::Near;

// Builds small scenes of images, sprites and texts, renders them offscreen and compares single
// pixels with the colours expected there. In the fixture's tests, Draw steps the engine, builds
// the draw list, renders it and reads the saved PNG back. It also stores the view and the list,
// which At and the text test depend on, so Draw has to run before either is used. The fill cases
// reuse that fixture, while the cover cases hand the renderer a list of their own and count the
// textures it loaded.
constexpr SDL_Color kBackground{51, 51, 102, 255};

// Looser than Near's default of 3: a pixel counts as drawn only when some channel is more than 8
// away from the background.
bool IsBackground(SDL_Color c) { return Near(c, kBackground.r, kBackground.g, kBackground.b, 8); }

class RendererTest : public engine::testing_ui::UiTest {
protected:
    // The same fonts_ object serves the engine's layout and, in Draw, the renderer, so measured
    // and drawn widths come from one source.
    RendererTest() {
        fonts_->SetKerning(false);  // as the game boots: measured as SDL_ttf draws
        engine.SetService<engine::FontMetrics>(fonts_);
        engine.SetService(std::make_shared<engine::SpriteLibrary>(std::vector{testing_sdl::AppData()}));
        // 0.2 * 255 = 51 and 0.4 * 255 = 102, so this colour has to stay in step with kBackground.
        ActiveScene().CreateObject("Main Camera").AddComponent<engine::Camera>().backgroundColor = {0.2f, 0.2f, 0.4f, 1};
        canvas_ = &MakeCanvas();
    }

    /// Steps a frame, draws it on a `width` x `height` image, writes the PNG and reads it back.
    testing_sdl::SurfacePtr Draw(int width = 540, int height = 960) {
        Frame();
        OffscreenTarget target(width, height);
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void;
        // callers assert on the returned picture instead.
        EXPECT_TRUE(target.Ok()) << target.Error();
        // Declared after the target whose SDL renderer it uses, so it is destroyed before it.
        Renderer renderer(target.Renderer(), engine.Service<engine::SpriteLibrary>(), fonts_.get());
        // Kept in a member because At converts points with the view of the latest Draw.
        view_ = CanvasView::Fit(width, height);
        list_ = engine::BuildDrawList(engine);
        renderer.Draw(list_, view_);
        const auto file = folder_.Path() / "frame.png";
        std::string error;
        EXPECT_TRUE(target.SavePng(file, &error)) << error;
        auto png = testing_sdl::ReadPng(file);
        EXPECT_TRUE(png) << IMG_GetError();
        return png;
    }
    // Takes canvas units and reads one pixel, cutting fractions off: on the default 540x960 image,
    // canvas (200, 200) is pixel (100, 860), since y is flipped and the scale is 0.5.
    SDL_Color At(const testing_sdl::SurfacePtr& png, Vec2 canvasPoint) const {
        return SurfacePixel(png.get(), static_cast<int>(view_.ScreenX(canvasPoint.x)),
                            static_cast<int>(view_.ScreenY(canvasPoint.y)));
    }
    /// A point of a canvas rect given in its own unit square (0..1 across, 0..1 upwards).
    static Vec2 Inside(engine::Rect r, float u, float v) { return {r.x + u * r.width, r.y + v * r.height}; }

    testing_sdl::TempFolder folder_;
    // Outlives the target and the renderer, which are locals of Draw.
    SdlContext sdl_{false};
    std::shared_ptr<engine::FreeTypeFonts> fonts_ = std::make_shared<engine::FreeTypeFonts>();
    engine::GameObject* canvas_ = nullptr;
    CanvasView view_;
    // The list last drawn; pointers to its items hold only until the next Draw replaces it.
    engine::DrawList list_;
};

TEST_F(RendererTest, DrawsColouredRectsAndUprightSpritesWhereTheCanvasPutsThemAndMirrorsFlippedOnes) {
    ASSERT_TRUE(sdl_.Ok()) << sdl_.Error();
    ImageBox(*canvas_, "red", {100, 100, 200, 200}).color = {1, 0, 0, 1};
    ImageBox(*canvas_, "sprite", {600, 100, 400, 400}).sprite = "quadrants";
    // A world sprite 2 world units wide (384 canvas units) centred on canvas (252, 1440).
    engine::GameObject& world = ActiveScene().CreateObject("world");
    // 384 canvas units for 2 world units makes 192 per unit, counted from the canvas centre: 540 -
    // 1.5 * 192 = 252 and 960 + 2.5 * 192 = 1440.
    world.Rect().localPosition = {-1.5f, 2.5f, 0};
    world.Rect().localScale = {5, 5, 1};
    auto& flipped = world.AddComponent<engine::SpriteRenderer>();
    flipped.sprite = "quadrants";
    flipped.flipX = true;

    auto png = Draw();
    ASSERT_TRUE(png);
    EXPECT_TRUE(Near(At(png, {200, 200}), 255, 0, 0));
    EXPECT_TRUE(Near(At(png, {540, 1500}), kBackground.r, kBackground.g, kBackground.b));
    // Canvas y grows upwards: the sprite's top row is the canvas rect's high side.
    EXPECT_TRUE(Near(At(png, {700, 400}), 255, 0, 0)) << "top left";
    EXPECT_TRUE(Near(At(png, {900, 400}), 0, 255, 0)) << "top right";
    EXPECT_TRUE(Near(At(png, {700, 200}), 0, 0, 255)) << "bottom left";
    EXPECT_TRUE(Near(At(png, {900, 200}), 255, 255, 255)) << "bottom right";
    // The sprite reaches 192 units each way from (252, 1440), so steps of 96 land in the middle of
    // a quarter.
    EXPECT_TRUE(Near(At(png, {156, 1536}), 0, 255, 0)) << "flipped: green comes to the top left";
    EXPECT_TRUE(Near(At(png, {348, 1344}), 0, 0, 255)) << "flipped: blue comes to the bottom right";
}

TEST_F(RendererTest, DrawsTextRunsInsideTheTextRectAndAsWideAsTheLayout) {
    const engine::Rect rect{100, 1200, 800, 200};
    auto& text = Box(*canvas_, "title", rect).AddComponent<engine::Text>();
    text.text = "Hello <color=#FF0000>red</color> world";
    text.font.size = 72;

    auto png = Draw();
    ASSERT_TRUE(png);
    const engine::DrawItem* item = nullptr;
    // The scene holds a single text, so it does not matter that a later match would replace an
    // earlier one.
    for (const auto& i : list_.items)
        if (i.kind == engine::DrawKind::Text) item = &i;
    ASSERT_TRUE(item);
    ASSERT_EQ(item->lines.size(), 1u);

    const ScreenRect box = view_.ToScreen(rect);
    int white = 0, red = 0, outside = 0, rightmost = -1;
    // Scans 20 pixels above and below the rect so that ink spilling over is seen; the sides are
    // not widened.
    for (int y = static_cast<int>(box.y) - 20; y < static_cast<int>(box.y + box.h) + 20; ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x) {
            const SDL_Color c = SurfacePixel(png.get(), x, y);
            if (IsBackground(c)) continue;
            if (y < box.y || y >= box.y + box.h) ++outside;
            // Blended glyph edges match neither colour test, so only solid ink is counted, and the
            // minimums below are kept modest.
            if (c.r > 200 && c.g > 200 && c.b > 200) ++white;
            if (c.r > 200 && c.g < 80 && c.b < 80) ++red;
            rightmost = std::max(rightmost, x);
        }
    }
    EXPECT_GT(white, 50);
    EXPECT_GT(red, 20);
    EXPECT_EQ(outside, 0);
    // The line's width is multiplied by textScale to reach canvas units, added to its start x, and
    // only then turned into a screen x.
    const float laidOutEnd = view_.ScreenX(item->lines[0].x + static_cast<float>(item->lines[0].line.width) * item->textScale);
    // The last glyph's ink stops a few pixels short of its advance, where the laid-out line ends.
    EXPECT_LE(rightmost, laidOutEnd + 1);
    EXPECT_GE(rightmost, laidOutEnd - 8);
}

TEST_F(RendererTest, TurnedRectsSpritesAndTextsAreDrawnTurnedAboutTheirPivot) {
    ASSERT_TRUE(sdl_.Ok()) << sdl_.Error();
    // A bar 400 wide and 40 high about (540, 1500), turned a twelfth of a turn counter-clockwise.
    engine::Image& bar = ImageBox(*canvas_, "bar", {340, 1480, 400, 40});
    bar.color = {1, 0, 0, 1};
    bar.gameObject().Rect().localRotation = 30;
    // The quadrants sprite turned a quarter counter-clockwise: its top right (green) comes to the top left.
    engine::Image& sprite = ImageBox(*canvas_, "sprite", {600, 100, 400, 400});
    sprite.sprite = "quadrants";
    sprite.gameObject().Rect().localRotation = 90;
    // A line of text about (300, 700), turned upright.
    auto& text = Box(*canvas_, "label", {100, 660, 400, 80}).AddComponent<engine::Text>();
    text.text = "MMMMM";
    text.font.size = 60;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.gameObject().Rect().localRotation = 90;
    // Moving the pivot to the centre would shift the rect, so half its size is added to the
    // position: the bar's corner (340, 1480) plus (200, 20) gives (540, 1500).
    for (engine::GameObject* turned : {&bar.gameObject(), &sprite.gameObject(), &text.gameObject()}) {
        engine::RectTransform& t = turned->Rect();  // about their centres
        t.pivot = {0.5f, 0.5f};
        t.anchoredPosition = t.anchoredPosition + t.sizeDelta * 0.5f;
    }

    auto png = Draw();
    ASSERT_TRUE(png);
    // A point 170 units along the bar, 30 short of its end at 200; cos 30 = 0.866 and sin 30 = 0.5
    // put it near (687, 1585).
    EXPECT_TRUE(Near(At(png, {540 + 170 * 0.866f, 1500 + 170 * 0.5f}), 255, 0, 0)) << "its right end rises";
    EXPECT_TRUE(Near(At(png, {540 - 170 * 0.866f, 1500 - 170 * 0.5f}), 255, 0, 0)) << "its left end falls";
    EXPECT_TRUE(IsBackground(At(png, {540 + 170 * 0.866f, 1500 - 170 * 0.5f}))) << "not the other way";
    // The level bar would reach x = 740 and cover this point; the turned one passes 80 units away
    // from it, measured across the bar, which is only 20 to each side.
    EXPECT_TRUE(IsBackground(At(png, {700, 1500}))) << "and no longer level";
    // Each corner shows the quarter that was next to it clockwise: top right moves to top left,
    // bottom right to top right, and so on.
    EXPECT_TRUE(Near(At(png, {700, 400}), 0, 255, 0)) << "top left";
    EXPECT_TRUE(Near(At(png, {900, 400}), 255, 255, 255)) << "top right";
    EXPECT_TRUE(Near(At(png, {700, 200}), 255, 0, 0)) << "bottom left";
    EXPECT_TRUE(Near(At(png, {900, 200}), 0, 0, 255)) << "bottom right";
    int sideways = 0, upright = 0;
    // Steps of 2 canvas units are one pixel at this scale. Starting at 60 skips the centre, where
    // the text shows whichever way it runs; 61 steps in two directions give 122 samples per axis.
    for (int step = 60; step <= 180; step += 2) {  // past the line's own height, either way
        for (float sign : {-1.0f, 1.0f}) {
            if (!IsBackground(At(png, {300 + sign * static_cast<float>(step), 700}))) ++sideways;
            if (!IsBackground(At(png, {300, 700 + sign * static_cast<float>(step)}))) ++upright;
        }
    }
    EXPECT_GT(upright, 20);
    EXPECT_EQ(sideways, 0);
}

TEST_F(RendererTest, FadesTintsAndMasksAsTheDrawListSays) {
    ImageBox(*canvas_, "half", {100, 100, 200, 200}).color = {1, 1, 1, 0.5f};
    auto& tinted = ImageBox(*canvas_, "tinted", {100, 600, 200, 200});
    tinted.sprite = "quadrants";
    tinted.color = {1, 0, 0, 1};
    auto& mask = Box(*canvas_, "mask", {600, 100, 200, 200});
    mask.AddComponent<engine::RectMask>();
    // The child is placed from the mask's corner and is twice its size, so it would cover canvas
    // 600..1000 by 100..500 if it were not cut at 800 and 300.
    ImageBox(mask, "masked", {0, 0, 400, 400}).color = {0, 1, 0, 1};

    auto png = Draw();
    ASSERT_TRUE(png);
    // Half white over the background: 153, 153 and 178.
    EXPECT_TRUE(Near(At(png, {200, 200}), (255 + 51) / 2, (255 + 51) / 2, (255 + 102) / 2));
    EXPECT_TRUE(Near(At(png, {250, 650}), 255, 0, 0)) << "white quarter tinted red";
    // The tint multiplies channel by channel, so pure green times pure red leaves black.
    EXPECT_TRUE(Near(At(png, {250, 750}), 0, 0, 0)) << "green quarter tinted red";
    EXPECT_TRUE(Near(At(png, {700, 200}), 0, 255, 0));
    EXPECT_TRUE(Near(At(png, {900, 400}), kBackground.r, kBackground.g, kBackground.b)) << "outside the mask";
}

TEST_F(RendererTest, LetterboxBarsStayBlackEvenUnderItemsPastTheCanvasEdge) {
    // Starts 300 units left of the canvas, about 141 pixels at this scale, which is enough to
    // cover the whole left bar if it were not clipped.
    ImageBox(*canvas_, "wide", {-300, 0, 600, 1920}).color = {1, 1, 0, 1};

    auto png = Draw(600, 900);  // wider than the canvas: bars left and right
    ASSERT_TRUE(png);
    const ScreenRect port = view_.Viewport();
    // The scale is 900 / 1920 = 0.46875, the canvas is 506.25 pixels wide and each bar about 46.9,
    // so pixel 10 and the one 2 short of the viewport both lie in the bar.
    ASSERT_GT(port.x, 40);
    EXPECT_TRUE(Near(SurfacePixel(png.get(), 10, 450), 0, 0, 0));
    EXPECT_TRUE(Near(SurfacePixel(png.get(), static_cast<int>(port.x) - 2, 450), 0, 0, 0));
    EXPECT_TRUE(Near(At(png, {5, 960}), 255, 255, 0));
    EXPECT_TRUE(Near(At(png, {800, 960}), kBackground.r, kBackground.g, kBackground.b));
    EXPECT_TRUE(Near(SurfacePixel(png.get(), 590, 450), 0, 0, 0));
}

struct FillCase {
    const char* name;
    engine::FillMethod method;
    // Its meaning depends on the method: in the cases below, 0 is left and 1 right for Horizontal,
    // 0 bottom and 1 top for Vertical, and for Radial360 0 is bottom, 2 top and 3 left.
    int origin;
    bool clockwise;
    float amount;
    const char* sprite;
    // Points in the image's unit square (u across, v upwards) and the colour wanted there;
    // kBackground where nothing is filled.
    std::vector<std::pair<Vec2, SDL_Color>> want;
};

constexpr SDL_Color kWhite{255, 255, 255, 255};
// A straight fill of 0.3 from the left covers u up to 0.3, so u = 0.15 is painted and 0.5 is not.
// A radial quarter clockwise from the top sweeps the top right quarter, where (0.75, 0.75) lies.
// With a sprite, the filled part keeps its own colours in place instead of squeezing the whole
// picture into it.
const FillCase kFillCases[] = {
    {"horizontal_from_left", engine::FillMethod::Horizontal, 0, true, 0.3f, "", {{{0.15f, 0.5f}, kWhite}, {{0.5f, 0.5f}, kBackground}}},
    {"horizontal_from_right", engine::FillMethod::Horizontal, 1, true, 0.3f, "", {{{0.85f, 0.5f}, kWhite}, {{0.5f, 0.5f}, kBackground}}},
    {"vertical_from_top", engine::FillMethod::Vertical, 1, true, 0.3f, "", {{{0.5f, 0.85f}, kWhite}, {{0.5f, 0.5f}, kBackground}}},
    {"vertical_sprite_keeps_its_lower_half",
     engine::FillMethod::Vertical, 0, true, 0.5f, "quadrants",
     {{{0.25f, 0.25f}, {0, 0, 255, 255}}, {{0.75f, 0.25f}, kWhite}, {{0.25f, 0.75f}, kBackground}}},
    {"radial_quarter_from_top_clockwise", engine::FillMethod::Radial360, 2, true, 0.25f, "",
     {{{0.75f, 0.75f}, kWhite}, {{0.25f, 0.75f}, kBackground}, {{0.75f, 0.25f}, kBackground}}},
    {"radial_quarter_from_bottom_anticlockwise", engine::FillMethod::Radial360, 0, false, 0.25f, "",
     {{{0.75f, 0.25f}, kWhite}, {{0.25f, 0.25f}, kBackground}, {{0.75f, 0.75f}, kBackground}}},
    {"radial_three_quarters_from_top_clockwise", engine::FillMethod::Radial360, 2, true, 0.75f, "",
     {{{0.75f, 0.75f}, kWhite}, {{0.75f, 0.25f}, kWhite}, {{0.25f, 0.25f}, kWhite}, {{0.25f, 0.75f}, kBackground},
      {{0.05f, 0.95f}, kBackground}}},
    {"radial_sprite_from_left_clockwise", engine::FillMethod::Radial360, 3, true, 0.25f, "quadrants",
     {{{0.25f, 0.75f}, {255, 0, 0, 255}}, {{0.75f, 0.75f}, kBackground}, {{0.25f, 0.25f}, kBackground}}},
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the one RendererTest already has.
class FillDrawing : public RendererTest, public testing::WithParamInterface<FillCase> {};

TEST_P(FillDrawing, DrawsOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    // Point (0.75, 0.75) of this rect is canvas (640, 1060).
    const engine::Rect rect{340, 760, 400, 400};
    auto& image = ImageBox(*canvas_, "bar", rect);
    image.sprite = c.sprite;
    image.type = engine::ImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;

    auto png = Draw();
    ASSERT_TRUE(png);
    for (const auto& [point, colour] : c.want)
        EXPECT_TRUE(Near(At(png, Inside(rect, point.x, point.y)), colour.r, colour.g, colour.b))
            << "at u=" << point.x << " v=" << point.y;
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FillDrawing, testing::ValuesIn(kFillCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HexColor, ReadsSixAndEightDigitsAndRefusesTheRest) {
    engine::Color c;
    ASSERT_TRUE(ParseHexColor("#FF8000", c));
    // Hex 80 is 128, and six digits leave the alpha at 1.
    EXPECT_EQ(c, (engine::Color{1, 128.0f / 255, 0, 1}));
    ASSERT_TRUE(ParseHexColor("#00ff0080", c));
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255);
    // In turn: no leading #, four digits, letters that are not hex, seven digits, and nothing at
    // all.
    for (const char* bad : {"FF8000", "#FF80", "#GG0000", "#FF8000F", ""}) EXPECT_FALSE(ParseHexColor(bad, c)) << bad;
}

// What lies under an opaque item that covers the whole canvas cannot show, so it is not drawn and
// its sprite is not even loaded; anything that lets a pixel through keeps it drawn.
struct CoverCase {
    const char* name;
    engine::Rect rect;
    float alpha;
    float fill;
    const char* sprite;
    // Whether the item under the cover is still drawn, seen from its texture being loaded.
    bool belowDrawn;
};
// The sprite cover overhangs the canvas by 10 units on each side and still counts as covering it.
// The short rect leaves 20 units open at the top, 2 pixel rows on the 108x192 image.
const CoverCase kCoverCases[] = {
    {"opaque_rect_over_everything", {0, 0, 1080, 1920}, 1, 1, "", false},
    {"opaque_sprite_over_everything", {-10, -10, 1100, 1940}, 1, 1, "badge", false},
    {"translucent_rect", {0, 0, 1080, 1920}, 0.9f, 1, "", true},
    {"rect_short_of_the_top", {0, 0, 1080, 1900}, 1, 1, "", true},
    {"rect_filled_part_way", {0, 0, 1080, 1920}, 1, 0.99f, "", true},
};

class CoveredItems : public testing::TestWithParam<CoverCase> {};

// Builds the list by hand, with no engine or scene, so that the texture count depends on these two
// items alone.
TEST_P(CoveredItems, AreSkippedOnlyUnderAnOpaqueCoverOfTheWholeCanvas) {
    SdlContext sdl(false);
    OffscreenTarget target(108, 192);
    engine::SpriteLibrary library({testing_sdl::AppData()});
    // No fonts are passed, as the list holds no text.
    Renderer renderer(target.Renderer(), &library, nullptr);
    engine::DrawList list;
    engine::DrawItem below;
    below.rect = {100, 100, 400, 400};
    below.sprite = "quadrants";
    below.color = engine::Color::White();
    list.items.push_back(below);
    engine::DrawItem cover;
    cover.rect = GetParam().rect;
    cover.sprite = GetParam().sprite;
    cover.color = {0.1f, 0.1f, 0.1f, GetParam().alpha};
    // Filling is switched on only for a partial amount; full covers keep the item's default fill.
    if (GetParam().fill < 1) cover.fill = {true, engine::FillMethod::Horizontal, 0, true, GetParam().fill};
    // Added after the item below, since later items are drawn on top.
    list.items.push_back(cover);
    renderer.Draw(list, CanvasView::Fit(108, 192));
    // A cover with a sprite loads one texture itself, and the item below adds another only if
    // drawn: the opaque sprite case expects 1 + 0, the translucent rect 0 + 1.
    const std::size_t covers = std::string(GetParam().sprite).empty() ? 0 : 1;
    EXPECT_EQ(renderer.Sprites().TextureCount(), covers + (GetParam().belowDrawn ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, CoveredItems, testing::ValuesIn(kCoverCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::sdl
