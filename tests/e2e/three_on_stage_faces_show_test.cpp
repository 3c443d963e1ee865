// Three characters on the stage at once, headless on the real content: in chapter 5 the player
// and Mum watch the fleet come home (two on stage), then Silas climbs in between them. Every face
// is drawn where none of the others covers it and inside the screen; when the stage is back to two
// (Theo leaves on festival morning) the portraits stand as they did before.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "e2e/crafted_progress.h"
#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"
#include "e2e/premium_journey_steps.h"
#include "engine/analytics_service.h"
#include "engine/game_object.h"
#include "engine/headless/headless_driver.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Where the face is in a character's picture, as fractions of its rect from the top left: every
// portrait sprite is drawn on the same 640x1100 frame with the head at the same place.
constexpr float kFaceLeft = 0.265f, kFaceRight = 0.735f, kFaceTop = 0.26f, kFaceBottom = 0.59f;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
std::string Describe(const engine::Rect& r) { return fmt::format("({}, {}) {}x{}", r.x, r.y, r.width, r.height); }

class ThreeOnStageFacesShow : public testing::Test {
protected:
    void SetUp() override {
        engine::log::SetEcho(false);
        std::string pattern = (fs::path(testing::TempDir()) / "three-on-stage-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        journey::WriteProgressAtChapter(folder_, 4, "Robin");
        driver_ = std::make_unique<engine::HeadlessDriver>(journey::BootRealGame, folder_,
                                                           std::chrono::system_clock::now());
    }
    void TearDown() override {
        if (driver_)
            if (auto* analytics = driver_->GetEngine().Service<engine::AnalyticsService>())
                analytics->WaitForDependencyCheck();
        driver_.reset();
        fs::remove_all(folder_);
        engine::log::SetEcho(true);
    }
    void Choose(const std::string& label) {
        ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, label)) << label;
        ASSERT_TRUE(journey::TapAndWait(*driver_, label)) << label;
    }
    // Taps on to `line`, then lets the portraits settle.
    void ReadUntil(const std::string& line) {
        ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, line)) << line;
        driver_->Advance(1.5);
    }
    // The faces drawn now, by character: the face's place in each portrait's drawn layers.
    std::map<std::string, engine::Rect> Faces() {
        std::map<std::string, engine::Rect> faces;
        engine::GameObject* portraits = driver_->GetEngine().Find("Portraits");
        if (!portraits) return faces;
        for (const auto& child : portraits->Children()) {
            engine::GameObject* face = child->FindDeep("Face");
            const auto* group = child->GetComponent<engine::CanvasGroup>();
            if (!child->ActiveInHierarchy() || !face || !group || group->alpha < 0.01f) continue;  // hidden
            const engine::Rect r = engine::ScreenRect(*face);
            faces[child->name()] = {r.x + kFaceLeft * r.width, r.y + (1 - kFaceBottom) * r.height,
                                    (kFaceRight - kFaceLeft) * r.width, (kFaceBottom - kFaceTop) * r.height};
        }
        return faces;
    }
    void ExpectEveryFaceShows(const std::map<std::string, engine::Rect>& faces) {
        for (auto a = faces.begin(); a != faces.end(); ++a) {
            EXPECT_GE(a->second.x, 0) << a->first << "'s face " << Describe(a->second) << " runs off the screen";
            EXPECT_LE(a->second.x + a->second.width, engine::kCanvasWidth) << a->first << "'s face off the screen";
            for (auto b = std::next(a); b != faces.end(); ++b)
                EXPECT_FALSE(Overlap(a->second, b->second)) << a->first << "'s face " << Describe(a->second)
                                                            << " and " << b->first << "'s " << Describe(b->second);
        }
    }

    fs::path folder_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

TEST_F(ThreeOnStageFacesShow, EveryFaceShowsWithThreeOnStageAndTwoStandAsBefore) {
    ASSERT_TRUE(journey::EnterChapter(*driver_, "PLAY", "S1B1C5"));
    Choose("GO AS I AM");
    Choose("Run for the cliff path");
    Choose("Stay with Mum at the lens");

    // Two on stage: the player on the left, Mum on the right.
    // The player's portrait is named after the name they chose.
    ReadUntil("Eighteen. Nineteen... Where's the Skylark? Where's Theo?");
    const auto two = Faces();
    ASSERT_EQ(two.size(), 2u);
    ExpectEveryFaceShows(two);

    // Silas comes up the stair and stands in the middle.
    ReadUntil("I saw the light from the harbour office. I came as fast as I could. Is everyone...");
    const auto three = Faces();
    ASSERT_EQ(three.size(), 3u);
    ExpectEveryFaceShows(three);
    EXPECT_LT(three.at("Robin").x, three.at("Silas").x);
    EXPECT_LT(three.at("Silas").x, three.at("Mum").x);

    // Festival morning: Mum and Theo join the player, then Theo leaves and the two stand as before.
    Choose("Ask him why he came");  // the letter's clues were not found in this book
    Choose("Let Mum decide in her time");
    ReadUntil("Mum! We won! Well, we came last. But we came home, which is a kind of winning.");
    ExpectEveryFaceShows(Faces());
    ReadUntil("On the doormat the next morning lies a second envelope. No stamp. No sender. A different hand entirely.");
    const auto after = Faces();
    for (const char* name : {"Robin", "Mum"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(after.count(name));
        EXPECT_NEAR(after.at(name).x, two.at(name).x, 0.5);
        EXPECT_NEAR(after.at(name).y, two.at(name).y, 0.5);
        EXPECT_NEAR(after.at(name).width, two.at(name).width, 0.5);
    }
}

}  // namespace
}  // namespace game
