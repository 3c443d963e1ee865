// What the front ends are given to draw: order, effective alpha, what is left out, and where
// world sprites, fitted images and text lines land on the canvas.
#include "engine/ui/draw_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/ui/camera.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Supplies what a draw list needs beyond the canvas helpers of UiTest: font metrics to lay out
// text and a sprite library to find pictures by name.
class DrawListTest : public testing_ui::UiTest {
protected:
    DrawListTest() {
        // The explicit type registers the fonts under the FontMetrics interface rather than under
        // their concrete class.
        engine.SetService<FontMetrics>(std::make_shared<FreeTypeFonts>());
        engine.SetService(std::make_shared<SpriteLibrary>(
            std::vector<std::filesystem::path>{std::filesystem::path(STORY_TEST_DATA) / "ui" / "sprites" / "portraits",
                                               std::filesystem::path(STORY_TEST_DATA) / "ui" / "sprites"}));
    }
    void SetUp() override { log::SetEcho(false); }  // the fixture folder has broken sprites on purpose
    void TearDown() override {
        // The echo setting is shared by the whole process, so it is turned back on for the tests
        // that follow.
        log::SetEcho(true);
        UiTest::TearDown();
    }

    // The object has no parent, so its local position is also its world position. The returned
    // renderer belongs to the object.
    SpriteRenderer& WorldSprite(const std::string& name, const std::string& sprite, int order, Vec3 at = {}) {
        GameObject& o = ActiveScene().CreateObject(name);
        o.Rect().localPosition = at;
        auto& s = o.AddComponent<SpriteRenderer>();
        s.sprite = sprite;
        s.sortingOrder = order;
        return s;
    }
    // The size is half the height the camera sees, in world units: at 5 it sees 10 units over a
    // canvas 1920 high, or 192 canvas units each.
    Camera& MainCamera(Vec3 at = {}, float size = 5) {
        GameObject& o = ActiveScene().CreateObject("Main Camera");
        o.Rect().localPosition = at;
        auto& c = o.AddComponent<Camera>();
        c.orthographicSize = size;
        return c;
    }
    // Builds a fresh list on each call, so it shows the scene as it is now, not a list the test
    // built earlier.
    std::vector<std::string> Sources() {
        std::vector<std::string> names;
        for (const DrawItem& item : BuildDrawList(engine).items)
            names.push_back(item.source ? item.source->name() : "?");
        return names;
    }
    // Points into `list`: never call it on a temporary.
    static const DrawItem* ItemOf(DrawList&&, const std::string&) = delete;
    // Returns the first item whose source has that name, or null if the object draws nothing. The
    // pointer is good until the list is destroyed or assigned again. The deleted overload above
    // turns passing BuildDrawList(engine) directly into a compile error.
    static const DrawItem* ItemOf(const DrawList& list, const std::string& name) {
        for (const DrawItem& item : list.items)
            if (item.source && item.source->name() == name) return &item;
        return nullptr;
    }
};

TEST_F(DrawListTest, WorldSpritesFirstThenCanvasesBySortingOrderThenHierarchy) {
    MainCamera().backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    // The sprites are made in the reverse of their sorting order, and the top canvas before the
    // bottom one, so creation order cannot produce the expected result.
    WorldSprite("hero", "tall", 5);
    WorldSprite("stage", "wide", 0);
    WorldSprite("floor", "wide", -1);
    GameObject& top = MakeCanvas("Top", 10);
    ImageBox(top, "popup", {0, 0, 10, 10});
    GameObject& bottom = MakeCanvas("Bottom", 0);
    GameObject& panel = Box(bottom, "panel", {0, 0, 500, 500});
    panel.AddComponent<Image>();
    Box(panel, "title", {0, 0, 500, 100}).AddComponent<Text>().text = "Chapter 1 of 8";
    ImageBox(bottom, "footer", {0, 0, 10, 10});

    const DrawList list = BuildDrawList(engine);
    EXPECT_EQ(list.background, (Color{0.1f, 0.2f, 0.3f, 1}));
    // Within a canvas the walk goes depth first: a parent, then its children, then its next
    // sibling. That puts title between panel and footer, at index 4, and popup last, at index 6.
    EXPECT_EQ(Sources(), (std::vector<std::string>{"floor", "stage", "hero", "panel", "title", "footer", "popup"}));
    EXPECT_EQ(list.items[0].kind, DrawKind::Sprite);
    EXPECT_EQ(list.items[4].kind, DrawKind::Text);
    EXPECT_EQ(list.items[6].sortingOrder, 10);
}

TEST_F(DrawListTest, AlphaMultipliesDownTheTreeAndInvisibleThingsAreLeftOut) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = Box(canvas, "panel", {0, 0, 500, 500});
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& inner = Box(panel, "inner", {0, 0, 100, 100});
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    // The two groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2. The red channel is
    // not touched by the groups.
    ImageBox(inner, "faded", {0, 0, 10, 10}).color = {1, 0, 0, 0.8f};
    Image& clear = ImageBox(canvas, "clear", {0, 0, 10, 10});
    clear.color.a = 0;
    ImageBox(canvas, "off", {0, 0, 10, 10}).gameObject().SetActive(false);
    ImageBox(canvas, "disabled", {0, 0, 10, 10}).SetEnabled(false);
    Image& empty = ImageBox(canvas, "emptyBar", {0, 0, 10, 10});
    empty.type = ImageType::Filled;
    // A filled image with nothing filled covers no area, so it gives no item at all.
    empty.fillAmount = 0;
    Image& half = ImageBox(canvas, "halfBar", {0, 0, 10, 10});
    half.type = ImageType::Filled;
    // An amount above 1 is kept on the component but reaches the item clamped to 1.
    half.fillAmount = 1.5f;
    Box(canvas, "noText", {0, 0, 10, 10}).AddComponent<Text>();
    GameObject& gone = Box(canvas, "gone", {0, 0, 10, 10});
    // A group also fades the object it sits on, not just the children, so the image added below
    // disappears with it.
    gone.AddComponent<CanvasGroup>().alpha = 0;
    gone.AddComponent<Image>();

    const DrawList list = BuildDrawList(engine);
    EXPECT_EQ(Sources(), (std::vector<std::string>{"faded", "halfBar"}));
    EXPECT_FLOAT_EQ(ItemOf(list, "faded")->color.a, 0.2f);
    EXPECT_FLOAT_EQ(ItemOf(list, "faded")->color.r, 1);
    EXPECT_TRUE(ItemOf(list, "halfBar")->fill.filled);
    EXPECT_EQ(ItemOf(list, "halfBar")->fill.amount, 1);

    EXPECT_TRUE(IsShown(engine, "faded"));
    EXPECT_TRUE(IsShown(engine, "clear"));  // a transparent image is still shown: only groups fade objects
    EXPECT_FALSE(IsShown(engine, "gone"));
    EXPECT_FALSE(IsShown(engine, "off"));
    // An unknown name is simply not shown; asking for it is not an error.
    EXPECT_FALSE(IsShown(engine, "nothing by that name"));
    Box(canvas, "off", {0, 0, 1, 1});  // a second object of that name, shown
    // The name is shared by an inactive and a shown object. One shown object is enough, even when
    // an inactive one was made first.
    EXPECT_TRUE(IsShown(engine, "off"));
}

TEST_F(DrawListTest, ControlTintIsPartOfTheDrawnColour) {
    GameObject& canvas = MakeCanvas();
    int clicks = 0;
    Button& play = CountingButton(canvas, "Play", {0, 0, 100, 100}, clicks);
    play.interactable = false;
    Frame();
    Frame();
    const DrawList list = BuildDrawList(engine);
    // The button's tint is a separate value from the image's colour. The list combines them, so a
    // front end needs no knowledge of controls.
    EXPECT_FLOAT_EQ(ItemOf(list, "Play")->color.a, play.colors.disabled.a);
}

TEST_F(DrawListTest, VisibleTextsAreReadInDrawingOrderWithoutMarkup) {
    // This canvas is made first but sorts at 5, so its text must come last in the result.
    GameObject& popups = MakeCanvas("Popups", 5);
    Box(popups, "question", {0, 0, 900, 100}).AddComponent<Text>().text = "Quit the game?";
    GameObject& canvas = MakeCanvas();
    Box(canvas, "status", {0, 0, 900, 100}).AddComponent<Text>().text = "<b>Chapter 1</b> of 8";
    GameObject& hidden = Box(canvas, "hidden", {0, 0, 900, 100});
    hidden.AddComponent<Text>().text = "secret";
    // An inactive object contributes no text, just as it contributes no draw item.
    hidden.SetActive(false);
    EXPECT_EQ(VisibleTexts(engine), (std::vector<std::string>{"Chapter 1 of 8", "Quit the game?"}));
}

TEST_F(DrawListTest, WorldSpritesMapThroughTheMainCamera) {
    WorldSprite("alone", "wide", 0);
    // A sprite in the scene is not enough: the camera supplies the mapping to the canvas, and
    // without one the world part stays empty.
    EXPECT_TRUE(BuildDrawList(engine).items.empty());  // no camera, no world

    MainCamera({2, 1, -10}, 5);  // 1920 / 2 / 5 = 192 canvas units per world unit
    WorldSprite("centred", "wide", 0, {2, 1, 0});
    SpriteRenderer& mirrored = WorldSprite("mirrored", "wide", 0, {3, 1, 0});
    // The sign and the size of the scale are used apart. The width becomes 0.4 * 2 * 192 = 153.6
    // and stays positive, while the minus sign turns into flipX.
    mirrored.gameObject().Rect().localScale = {-2, 2, 1};
    WorldSprite("unknown", "no-such-sprite", 0);

    const DrawList list = BuildDrawList(engine);
    // The three are alone, centred and mirrored. The first still lies at the origin, two units
    // left of the camera and one below it, near (156, 768). The unknown sprite is left out.
    ASSERT_EQ(list.items.size(), 3u);
    const DrawItem* centred = ItemOf(list, "centred");
    EXPECT_NEAR(centred->rect.Center().x, 540, 1e-3);
    EXPECT_NEAR(centred->rect.Center().y, 960, 1e-3);
    EXPECT_NEAR(centred->rect.width, 0.4f * 192, 1e-3);  // 40 px at 100 px per unit
    EXPECT_NEAR(centred->rect.height, 0.2f * 192, 1e-3);
    const DrawItem* flipped = ItemOf(list, "mirrored");
    // The sprite is one world unit right of the camera, which is 192 canvas units right of the
    // canvas centre at x 540.
    EXPECT_NEAR(flipped->rect.Center().x, 540 + 192, 1e-3);
    EXPECT_NEAR(flipped->rect.width, 0.8f * 192, 1e-3);
    EXPECT_TRUE(flipped->flipX);
    EXPECT_FALSE(flipped->flipY);
}

TEST_F(DrawListTest, PreservedAspectFitsTheSpriteInsideTheRect) {
    GameObject& canvas = MakeCanvas();
    Image& cover = ImageBox(canvas, "cover", {100, 100, 400, 400});
    cover.sprite = "wide";  // 2:1
    cover.preserveAspect = true;
    const DrawList list = BuildDrawList(engine);
    // The 2:1 sprite fills the width of 400 and needs a height of 200. The 200 left over is split
    // evenly, so the bottom edge moves from 100 to 200.
    EXPECT_EQ(ItemOf(list, "cover")->rect, (Rect{100, 200, 400, 200}));
    cover.SetNativeSize();
    // The native size is one canvas unit per sprite pixel. It is written to the object's
    // transform, so the box itself changes and not just the drawn picture.
    EXPECT_EQ(cover.gameObject().Rect().sizeDelta, (Vec2{40, 20}));
}

// A portrait that faces the other way is its object mirrored: every picture below it is drawn
// mirrored, and a second mirror turns it back.
TEST_F(DrawListTest, ImagesUnderANegativeScaleAreDrawnMirrored) {
    GameObject& canvas = MakeCanvas();
    Image& portrait = ImageBox(canvas, "portrait", {100, 100, 400, 400});
    portrait.sprite = "wide";
    Image& face = ImageBox(portrait.gameObject(), "face", {0, 0, 100, 100});
    face.sprite = "wide";
    Image& badge = ImageBox(face.gameObject(), "badge", {0, 0, 10, 10});
    badge.sprite = "wide";
    badge.gameObject().Rect().localScale = {-1, 1, 1};

    DrawList list = BuildDrawList(engine);
    EXPECT_FALSE(ItemOf(list, "portrait")->flipX);
    EXPECT_TRUE(ItemOf(list, "badge")->flipX);

    // Mirroring the root changes the sign for everything below it. The face becomes mirrored,
    // while the badge now has two minus signs, -1 * -1 = 1, and is drawn the normal way round.
    portrait.gameObject().Rect().localScale = {-1, 1, 1};
    // A draw list is a snapshot: the new scale shows up once the list is built again.
    list = BuildDrawList(engine);
    EXPECT_TRUE(ItemOf(list, "portrait")->flipX);
    EXPECT_TRUE(ItemOf(list, "face")->flipX);
    EXPECT_FALSE(ItemOf(list, "badge")->flipX);
    EXPECT_FALSE(ItemOf(list, "face")->flipY);
}

// A turned parent carries its children round its pivot and adds its turn to theirs (a mirrored
// one turns them the other way); a turned camera turns the world the other way about the centre.
TEST_F(DrawListTest, RotationCarriesChildrenRoundTheirParentAndTurnsTheWorldAgainstTheCamera) {
    GameObject& canvas = MakeCanvas();
    Image& card = ImageBox(canvas, "card", {100, 100, 400, 400});  // pivot at its centre, (300, 300)
    Image& badge = ImageBox(card.gameObject(), "badge", {0, 0, 100, 100});  // pivot (150, 150) unturned
    for (Image* image : {&card, &badge}) {
        RectTransform& t = image->gameObject().Rect();
        t.pivot = {0.5f, 0.5f};
        // Moving the pivot from the corner to the centre would shift the box by half its size.
        // Adding that half to the position cancels the shift: the card's pivot goes from (100,
        // 100) to (300, 300) and its rect stays put.
        t.anchoredPosition = t.anchoredPosition + t.sizeDelta * 0.5f;
    }
    card.gameObject().Rect().localRotation = 90;
    badge.gameObject().Rect().localRotation = 30;

    DrawList list = BuildDrawList(engine);
    const DrawItem* turnedCard = ItemOf(list, "card");
    EXPECT_EQ(turnedCard->rect, (Rect{100, 100, 400, 400}));  // the rect itself stays upright
    // The rotation travels beside the upright rect, so whoever draws the item has to turn the rect
    // by this angle about the pivot.
    EXPECT_FLOAT_EQ(turnedCard->rotation, 90);
    EXPECT_NEAR(turnedCard->pivot.x, 300, 1e-3);
    const DrawItem* turnedBadge = ItemOf(list, "badge");
    EXPECT_FLOAT_EQ(turnedBadge->rotation, 120);
    // Seen from the card's pivot the badge lies at (-150, -150). A quarter turn anticlockwise maps
    // (x, y) to (-y, x), giving (150, -150), and adding (300, 300) back gives (450, 150).
    EXPECT_NEAR(turnedBadge->pivot.x, 450, 1e-3);  // the lower-left corner turns to the lower right
    EXPECT_NEAR(turnedBadge->pivot.y, 150, 1e-3);
    EXPECT_NEAR(turnedBadge->rect.Center().x, 450, 1e-3);
    EXPECT_NEAR(turnedBadge->rect.Center().y, 150, 1e-3);

    card.gameObject().Rect().localScale = {-1, 1, 1};
    list = BuildDrawList(engine);
    // The card is still turned by 90 but now mirrored, so the badge's 30 counts backwards: 90 - 30
    // = 60.
    EXPECT_FLOAT_EQ(ItemOf(list, "badge")->rotation, 60);

    MainCamera({0, 0, -10}, 5).gameObject().Rect().localRotation = 90;
    WorldSprite("east", "wide", 0, {1, 0, 0});
    // This assignment replaces the items that turnedCard and turnedBadge point to, so neither may
    // be used from here on.
    list = BuildDrawList(engine);
    const DrawItem* east = ItemOf(list, "east");
    EXPECT_FLOAT_EQ(east->rotation, -90);
    EXPECT_NEAR(east->rect.Center().x, 540, 1e-3);  // one unit east is 192 canvas units below the centre
    EXPECT_NEAR(east->rect.Center().y, 960 - 192, 1e-3);
}

TEST_F(DrawListTest, TextLinesArePlacedByAlignment) {
    GameObject& canvas = MakeCanvas();
    Text& text = Box(canvas, "name", {100, 100, 600, 400}).AddComponent<Text>();
    text.text = "Hi\nthere";
    text.alignment = TextAnchor::MiddleCenter;
    const DrawList list = BuildDrawList(engine);
    const DrawItem* item = ItemOf(list, "name");
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->lines.size(), 2u);
    // The expected positions come from the text's own layout, not from fixed numbers, so the test
    // does not depend on the metrics of a particular font.
    const TextLayoutResult& layout = text.UpdateLayout();
    for (std::size_t i = 0; i < 2; ++i) {
        const DrawTextLine& line = item->lines[i];
        EXPECT_NEAR(line.x, 100 + (600 - line.line.width) / 2, 1e-3);
        // Canvas y grows upwards while a line's y is measured down from the top of the layout. The
        // box's top edge is at 100 + 400 = 500. With a layout 100 high, the margin is (400 - 100)
        // / 2 = 150, and a line with y 0 has its top at 350.
        EXPECT_NEAR(line.top, 500 - (400 - layout.height) / 2 - line.line.y, 1e-3);
        EXPECT_NEAR(line.baseline, line.top - line.line.ascent, 1e-3);
    }
    EXPECT_EQ(item->text, "Hi\nthere");
}

TEST_F(DrawListTest, MaskedItemsCarryTheirClipAndWhollyHiddenOnesGo) {
    GameObject& canvas = MakeCanvas();
    GameObject& view = Box(canvas, "view", {0, 0, 100, 100});
    view.AddComponent<RectMask>();
    ImageBox(view, "partly", {50, 50, 100, 100});
    // The box starts at x 200, past the mask's right edge at 100, so no part of it could be seen
    // and it gets no item.
    ImageBox(view, "outside", {200, 0, 50, 50});
    const DrawList list = BuildDrawList(engine);
    EXPECT_EQ(Sources(), std::vector<std::string>{"partly"});
    EXPECT_TRUE(list.items[0].clipped);
    // The clip is the mask's whole rect, not its overlap with the image, which would be {50, 50,
    // 50, 50}. Cutting the picture is left to whoever draws the item.
    EXPECT_EQ(list.items[0].clip, (Rect{0, 0, 100, 100}));
}

}  // namespace
}  // namespace engine
