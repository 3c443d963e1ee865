// The paged carousel: layout of its pages, page moves by call and by swipe, and relayout after
// pages were added or removed.
#include "engine/ui/scroll_snap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_layout.h"
#include "ui_fixture.h"

namespace engine {
namespace {

constexpr float kViewY = 400;

class ScrollSnapTest : public testing_ui::UiTest {
protected:
    ScrollSnapTest() {
        GameObject& canvas = MakeCanvas();
        GameObject& view = Box(canvas, "Carousel", {0, kViewY, 1080, 1000});
        view.AddComponent<Image>().color = Color::Clear();  // catches swipes between cards
        view.AddComponent<RectMask>();
        snap = &view.AddComponent<ScrollSnap>();
        content = &view.CreateChild("Content");
        content->Rect().anchorMin.y = 0;
        content->Rect().anchorMax.y = 1;
        content->Rect().sizeDelta.y = 0;
        snap->content = content;
        snap->onPageChanged.Add(this, [this](int page) { pages.push_back(page); });
    }

    GameObject& AddPage() {
        GameObject& page = content->CreateChild("Card" + std::to_string(content->ChildCount()));
        page.Rect().anchorMin.y = 0;
        page.Rect().anchorMax.y = 1;
        page.Rect().sizeDelta.y = 0;
        const std::size_t index = clicks.size();
        clicks.push_back(0);
        GameObject& button = Box(page, "Play", {440, 100, 200, 100});
        button.AddComponent<Image>();
        button.AddComponent<Button>().onClick.Add(this, [this, index] { ++clicks[index]; });
        return page;
    }
    float PageX(std::size_t i) const { return ScreenRect(*content->Child(i)).x; }

    ScrollSnap* snap = nullptr;
    GameObject* content = nullptr;
    std::vector<int> pages;
    std::vector<int> clicks;  // per page
};

TEST_F(ScrollSnapTest, LaysPagesSideBySideFromTheStartingScreen) {
    for (int i = 0; i < 3; ++i) AddPage();
    snap->startingScreen = 1;
    Frame();  // first frame: the view lays itself out
    EXPECT_EQ(snap->PageCount(), 3);
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_EQ(PageX(0), -1080);
    EXPECT_EQ(PageX(1), 0);
    EXPECT_EQ(PageX(2), 1080);
    EXPECT_EQ(ScreenRect(*content->Child(1)), (Rect{0, kViewY, 1080, 1000}));
}

TEST_F(ScrollSnapTest, GoToScreenSnapsOrGlidesAndStaysInRange) {
    for (int i = 0; i < 3; ++i) AddPage();
    Frame();
    snap->GoToScreen(2, false);
    EXPECT_EQ(PageX(2), 0);
    snap->NextScreen();  // already the last page
    EXPECT_EQ(snap->CurrentPage(), 2);
    EXPECT_EQ(pages, std::vector<int>{2});

    snap->PreviousScreen();
    EXPECT_EQ(snap->CurrentPage(), 1);  // the page changes at once, the content follows
    EXPECT_TRUE(snap->Moving());
    Frame();
    EXPECT_GT(PageX(1), -1080);
    EXPECT_LT(PageX(1), 0);
    engine.Advance(0.5);
    EXPECT_FALSE(snap->Moving());
    EXPECT_EQ(PageX(1), 0);
    EXPECT_EQ(pages, (std::vector<int>{2, 1}));
}

TEST_F(ScrollSnapTest, SwipeMovesOnePageAndShortDragsSpringBack) {
    for (int i = 0; i < 3; ++i) AddPage();
    Frame();
    const float y = kViewY + 150;  // over the play buttons
    Drag({900, y}, {500, y});
    EXPECT_EQ(snap->CurrentPage(), 1);
    engine.Advance(0.5);
    EXPECT_EQ(PageX(1), 0);
    EXPECT_EQ(clicks, (std::vector<int>{0, 0, 0}));  // a swipe is not a tap

    Drag({500, y}, {450, y});  // a drag, but shorter than a swipe
    EXPECT_EQ(snap->CurrentPage(), 1);
    engine.Advance(0.5);
    EXPECT_EQ(PageX(1), 0);

    Drag({200, y}, {700, y});
    EXPECT_EQ(snap->CurrentPage(), 0);
    Drag({200, y}, {700, y});  // nothing before the first page
    EXPECT_EQ(snap->CurrentPage(), 0);
    EXPECT_EQ(pages, (std::vector<int>{1, 0}));

    engine.Advance(0.5);
    Tap({540, y});
    EXPECT_EQ(clicks, (std::vector<int>{1, 0, 0}));  // only the page in view is hit
}

TEST_F(ScrollSnapTest, UpdateLayoutPlacesAddedPagesAndClampsAfterRemoval) {
    AddPage();
    AddPage();
    Frame();
    snap->GoToScreen(1, false);
    AddPage();
    AddPage();
    snap->UpdateLayout();
    EXPECT_EQ(snap->PageCount(), 4);
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_EQ(PageX(3), 2 * 1080);
    snap->GoToScreen(3, false);

    while (content->ChildCount() > 1) engine.DestroyImmediate(*content->Child(content->ChildCount() - 1));
    snap->UpdateLayout();
    EXPECT_EQ(snap->CurrentPage(), 0);
    EXPECT_EQ(PageX(0), 0);
    EXPECT_EQ(pages, (std::vector<int>{1, 3, 0}));
}

}  // namespace
}  // namespace engine
