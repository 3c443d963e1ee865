// What a player sees on every screen of the gallery's walk through the whole book (the same steps
// scripts/screens draws), checked through the UI model after each step: characters stand behind
// the dialogue box, options never cover a face, no button sits in the screen's bottom margin (the
// phone's rounded corners and gesture bar), and one gem counter at most is shown at a time. The
// chapter's opening cover stands from the load until the first line.
#include <gtest/gtest.h>

#include "e2e/journey_fixture.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/chapter_opening.h"
#include "content/chapter_scene.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/headless/play_script.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_layout.h"

namespace game {
namespace {

constexpr float kBottomMargin = 48;  // of the 1920 reference height
// Where the face is in a character's picture, as fractions of its rect from the top left: every
// portrait sprite is drawn on the same 640x1100 frame with the head at the same place.
constexpr float kFaceLeft = 0.265f, kFaceRight = 0.735f, kFaceTop = 0.26f, kFaceBottom = 0.59f;
const char* const kGemCounters[] = {"GemsText", "GemHUD", "VisualMenuGems"};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const engine::Rect& r) { return fmt::format("({}, {}) {}x{}", r.x, r.y, r.width, r.height); }

class ScreenLayout : public journey::GameJourney {
protected:
    // The portrait objects on the stage that draw something this frame, by their rects.
    std::vector<std::pair<std::string, engine::Rect>> ShownPortraits(const engine::DrawList& list) {
        std::vector<std::pair<std::string, engine::Rect>> portraits;
        std::set<const engine::GameObject*> seen;
        for (const engine::DrawItem& item : list.items) {
            const engine::GameObject* o = item.source.Get();
            while (o && o->Parent() && o->Parent()->name() != "Portraits") o = o->Parent();
            if (!o || !o->Parent() || !seen.insert(o).second) continue;
            // The drawn layers, which a crowded stage shrinks and moves inside the portrait.
            const engine::GameObject* layers = o->Find("Layers");
            portraits.emplace_back(o->name(), engine::ScreenRect(layers ? *layers : *o));
        }
        return portraits;
    }

    std::optional<engine::Rect> ShownRect(const char* name) {
        if (!driver_->IsShown(name)) return std::nullopt;
        for (const engine::DrawItem& item : engine::BuildDrawList(driver_->GetEngine()).items) {
            for (const engine::GameObject* o = item.source.Get(); o; o = o->Parent())
                if (o->name() == name) return engine::ScreenRect(*o);
        }
        return std::nullopt;
    }

    // Every rule, on the screen as it stands; `where` names the step for the failure lines.
    void CheckScreen(const std::string& where) {
        const engine::DrawList list = engine::BuildDrawList(driver_->GetEngine());
        const auto portraits = ShownPortraits(list);
        const std::optional<engine::Rect> box = ShownRect(kChapterSayDialogObject);
        const float ground = box ? box->y + box->height : 1;
        std::vector<engine::Rect> options;
        for (const engine::DrawItem& item : list.items) {
            const engine::GameObject* o = item.source.Get();
            const auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
            if (!button || !button->interactable || item.kind != engine::DrawKind::Image) continue;
            EXPECT_GE(item.rect.y, kBottomMargin) << where << ": button " << o->name() << " at " << Describe(item.rect);
            if (o->Parent() && o->Parent()->name() == kChapterMenuDialogObject) options.push_back(item.rect);
        }
        for (const auto& [name, rect] : portraits) {
            EXPECT_LE(rect.y, ground) << where << ": " << name << " ends in mid-air at " << Describe(rect);
            const engine::Rect face{rect.x + kFaceLeft * rect.width, rect.y + (1 - kFaceBottom) * rect.height,
                                    (kFaceRight - kFaceLeft) * rect.width, (kFaceBottom - kFaceTop) * rect.height};
            for (const engine::Rect& option : options)
                EXPECT_FALSE(Overlap(option, face)) << where << ": an option " << Describe(option) << " covers "
                                                    << name << "'s face " << Describe(face);
        }
        int counters = 0;
        for (const char* counter : kGemCounters) counters += driver_->IsShown(counter) ? 1 : 0;
        EXPECT_LE(counters, 1) << where << ": more than one gem counter";
        if (driver_->IsShown("VisualMenuPanelRoot") || driver_->IsShown("PriceBadge")) {
            EXPECT_EQ(counters, 1) << where << ": a price is shown without the player's gems";
        }
    }
};

TEST_F(ScreenLayout, EveryScreenOfTheWholeBookKeepsTheLayoutRules) {
    const std::optional<std::string> text = engine::ReadText(std::string(STORY_SOURCE_DIR) + "/tools/screens/book.play");
    ASSERT_TRUE(text);
    const engine::PlayScript walk = engine::ParsePlayScript(*text);
    ASSERT_TRUE(walk.errors.empty());
    std::ostringstream out;
    int checked = 0;
    for (const engine::PlayStep& step : walk.steps) {
        engine::PlayScript one;
        one.steps.push_back(step);
        const auto result = driver_->Run(one, out);
        ASSERT_TRUE(result.ok) << result.message;
        CheckScreen(fmt::format("line {} ({} {})", step.line, engine::VerbName(step.verb), step.argument));
        ++checked;
        if (HasFailure()) break;  // one screen's lines are enough to read
    }
    EXPECT_EQ(checked, static_cast<int>(walk.steps.size()));
    EXPECT_TRUE(driver_->IsShown("ChapterEndPopup")) << "the walk ends at the book's closing popup";
}

TEST_F(ScreenLayout, TheChapterOpeningCoverStandsUntilTheFirstLine) {
    driver_->Advance(3);
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    ASSERT_TRUE(driver_->Tap("PLAY"));
    driver_->Advance(0.5);
    EXPECT_TRUE(driver_->IsShown(kChapterOpeningObject));
    EXPECT_TRUE(driver_->TextVisible("Loading chapter"));
    for (int i = 0; i < 50 && !driver_->IsShown(kChapterSayDialogObject); ++i) {
        EXPECT_TRUE(driver_->IsShown(kChapterOpeningObject)) << "a blank screen before the first line";
        driver_->Advance(0.1);
    }
    ASSERT_TRUE(driver_->IsShown(kChapterSayDialogObject));
    driver_->Advance(0.5);
    EXPECT_FALSE(driver_->IsShown(kChapterOpeningObject));
    EXPECT_TRUE(driver_->TextVisible("Rain drummed"));
}

}  // namespace
}  // namespace game
