// The dialogue history draws its rows at the reader's text size, headless on the real content:
// extra large chosen in the catalogue before chapter 1, the history opened at the first choice
// draws every row at that size, each row as tall as its drawn lines, none over the next nor over
// the position line, the newest entries at the bottom; switched to normal with the history open,
// the rows follow at once; scrolling reaches the chapter's first line and comes back at each size.
#include <gtest/gtest.h>

#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"
#include "e2e/reader_comfort_steps.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "content/history_panel.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "ui/reader_settings.h"

namespace game {
namespace {

// The rows are built with the small font, 32 (theme.json), and take the reader's scales.
constexpr int kNormalRowSize = 32;
constexpr int kExtraLargeRowSize = 45;  // 32 x 1.4
constexpr float kBuiltRowHeight = 130;

class HistoryRowsFollowTextSize : public journey::GameJourney {
protected:
    engine::Text* Row(int i) {
        engine::GameObject* o = driver_->GetEngine().Find("HistoryRow" + std::to_string(i));
        return o ? o->GetComponent<engine::Text>() : nullptr;
    }
    // The rows that show an entry, top to bottom.
    std::vector<engine::Text*> ShownRows() {
        std::vector<engine::Text*> shown;
        for (int i = 1; i <= kHistoryRows; ++i)
            if (engine::Text* text = Row(i); text && !text->text.empty()) shown.push_back(text);
        return shown;
    }
    std::string Position() {
        auto* o = driver_->GetEngine().Find(kHistoryPositionObject);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string();
    }
    // What the reader sees of the rows: drawn at `size`, each inside its row, the rows one below
    // the other, all of them inside the window above the position line.
    void ExpectRowsDrawnAt(int size) {
        const std::vector<engine::Text*> rows = ShownRows();
        ASSERT_FALSE(rows.empty());
        const engine::Rect window = engine::ScreenRect(*driver_->GetEngine().Find(kHistoryPopupObject)->Find("Window"));
        const engine::Rect position = engine::ScreenRect(*driver_->GetEngine().Find(kHistoryPositionObject));
        const engine::Rect title = engine::ScreenRect(*driver_->GetEngine().Find(kHistoryPopupObject)->FindDeep("Title"));
        float above = title.y;  // screen y grows upwards: each row lies below the one before
        for (engine::Text* text : rows) {
            SCOPED_TRACE(text->text);
            EXPECT_EQ(text->font.size, size);
            const engine::Rect row = engine::ScreenRect(text->gameObject());
            EXPECT_LE(text->UpdateLayout().height, row.height + 0.5) << text->LineCount() << " lines";
            EXPECT_LE(row.y + row.height, above + 0.5);
            EXPECT_GE(row.x, window.x);
            EXPECT_LE(row.x + row.width, window.x + window.width);
            above = row.y;
        }
        EXPECT_GE(above, position.y + position.height - 0.5) << "the last row runs over the position line";
    }
    // Scrolls to the chapter's first lines, each screen drawn at `size`, then back to the newest;
    // the tallest row met.
    float ScrollThrough(int size, const std::vector<std::string>& newest) {
        float tallest = 0;
        for (int i = 0; i < 40 && !Position().starts_with("Lines 1-"); ++i) {
            EXPECT_TRUE(driver_->Tap(kHistoryUpButtonObject));
            ExpectRowsDrawnAt(size);
            for (engine::Text* text : ShownRows())
                tallest = std::max(tallest, engine::ScreenRect(text->gameObject()).height);
        }
        EXPECT_EQ(ShownRows().front()->text, "Rain drummed on the bakery windows before the ovens were even warm.");
        EXPECT_EQ(Position().rfind(fmt::format("Lines 1-{} of ", ShownRows().size()), 0), 0u) << Position();
        for (int i = 0; i < 40; ++i) EXPECT_TRUE(driver_->Tap(kHistoryDownButtonObject));
        EXPECT_EQ(Texts(), newest);
        return tallest;
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (engine::Text* text : ShownRows()) texts.push_back(text->text);
        return texts;
    }
};

TEST_F(HistoryRowsFollowTextSize, RowsTakeTheChosenSizeAndGrowToTheirLines) {
    driver_->Advance(3);
    ASSERT_TRUE(journey::ChooseSetting(*driver_, "SettingsButton", kTextSizeButtonObject, "Extra large"));
    ASSERT_TRUE(journey::PlayChapterOne(*driver_));
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Mira"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Open it right away"));
    ASSERT_TRUE(journey::WaitForHud(*driver_));
    ASSERT_TRUE(driver_->Tap("HUDHistoryButton"));
    driver_->Advance(0.5);
    ASSERT_TRUE(driver_->IsShown(kHistoryPopupObject));

    // Extra large: fewer entries fit, the newest at the bottom, the long lines on rows of their own height.
    ExpectRowsDrawnAt(kExtraLargeRowSize);
    const std::vector<std::string> large = Texts();
    EXPECT_EQ(large.back(), "Option: Wait until Theo leaves");
    int first = 0, last = 0, count = 0;
    ASSERT_EQ(std::sscanf(Position().c_str(), "Lines %d-%d of %d", &first, &last, &count), 3) << Position();
    EXPECT_EQ(last, count);  // the newest shows
    EXPECT_EQ(last - first + 1, static_cast<int>(large.size()));
    // The chapter's long lines take three lines at this size: their rows grow.
    EXPECT_GT(ScrollThrough(kExtraLargeRowSize, large), kBuiltRowHeight);

    // Normal chosen while the history is open: the rows follow at once, all eight entries again.
    ReaderSettings::SetSize(driver_->GetEngine(), TextSize::Normal);
    driver_->Advance(0.1);
    ExpectRowsDrawnAt(kNormalRowSize);
    const std::vector<std::string> normal = Texts();
    EXPECT_EQ(normal.size(), static_cast<std::size_t>(kHistoryRows));
    EXPECT_EQ(normal.back(), "Option: Wait until Theo leaves");
    EXPECT_EQ(ScrollThrough(kNormalRowSize, normal), kBuiltRowHeight);
}

}  // namespace
}  // namespace game
