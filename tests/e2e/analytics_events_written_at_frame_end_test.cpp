// When the game's analytics events reach the events file, headless on the real content: the
// events of a frame go out together once the frame is over (a choice is in the file when the tap
// that made it has been answered), and what is raised between frames is out when the app is
// paused, loses focus, quits or closes, with no frame after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/ui_analytics_manager.h"
#include "e2e/customization_journey_steps.h"
#include "e2e/events_file.h"
#include "e2e/journey_fixture.h"
#include "engine/analytics_service.h"
#include "engine/files.h"

namespace game {
namespace {

class AnalyticsEventsAtFrameEnd : public journey::GameJourney {
protected:
    std::vector<nlohmann::ordered_json> Events() const { return journey::ReadEvents(folder_); }
    bool Has(const std::string& event, const std::string& chapterId) const {
        for (const auto& e : Events())
            if (e["event"] == event && e["params"].value("chapter_ID", "") == chapterId) return true;
        return false;
    }
    // The splash's frames, and analytics started: its check runs on a thread of its own (a stepped
    // clock's frames can outrun it), and the manager takes the outcome in the frame after it.
    void UntilAnalyticsStarted() {
        driver_->Advance(3);
        if (auto* analytics = driver_->GetEngine().Service<engine::AnalyticsService>())
            analytics->WaitForDependencyCheck();
        driver_->Advance(0.1);
    }
    // Into chapter 1, past the mirror, to its first choice.
    void ToTheFirstChoice() {
        driver_->Advance(3);
        ASSERT_TRUE(driver_->Tap("READ"));
        driver_->Advance(1);
        ASSERT_TRUE(driver_->Tap("PLAY"));
        driver_->Advance(4);
        ASSERT_EQ(driver_->GetEngine().Scenes().ActiveSceneName(), "S1B1C1");
        ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Mira"));
        ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Open it right away"));
    }
};

TEST_F(AnalyticsEventsAtFrameEnd, AChoiceIsInTheFileOnceTheTapThatMadeItIsAnswered) {
    ToTheFirstChoice();
    const std::size_t before = Events().size();
    ASSERT_TRUE(driver_->Tap("Open it right away"));  // pressed and lifted, a frame each
    const auto events = Events();
    ASSERT_GT(events.size(), before);
    bool progression = false;
    for (std::size_t i = before; i < events.size(); ++i)
        progression = progression || (events[i]["event"] == "Chapter_Progression" &&
                                      events[i]["params"]["chapter_ID"] == "S1B1C1");
    EXPECT_TRUE(progression) << events.back().dump();
}

// An event raised outside any frame (a platform callback, a tool driving the game) waits for the
// next moment the game writes: these are the moments the app may be stopped at.
struct StopCase {
    const char* name;
    void (*stop)(engine::Engine&);
};
const StopCase kStopCases[] = {
    {"pause", [](engine::Engine& e) { e.ApplicationPause(true); }},
    {"focus_lost", [](engine::Engine& e) { e.ApplicationFocus(false); }},
    {"quit", [](engine::Engine& e) { e.ApplicationQuit(); }},
};

class AnalyticsEventsAtStop : public AnalyticsEventsAtFrameEnd, public testing::WithParamInterface<StopCase> {};

TEST_P(AnalyticsEventsAtStop, WhatIsRaisedBetweenFramesIsInTheFileWithNoFrameAfterIt) {
    UntilAnalyticsStarted();
    ASSERT_FALSE(Events().empty()) << "analytics never started";
    UIAnalyticsManager::uiAnalyticsManager().setStory_ExitedEvent("between frames");
    EXPECT_FALSE(Has("Story_Exited", "between frames")) << "held for the frame's end, not written alone";
    GetParam().stop(driver_->GetEngine());
    EXPECT_TRUE(Has("Story_Exited", "between frames"));
}

INSTANTIATE_TEST_SUITE_P(Moments, AnalyticsEventsAtStop, testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsEventsAtFrameEnd, WhatIsStillHeldWhenTheGameClosesIsWritten) {
    // The event goes to the service, which holds it for the end of a frame that never comes.
    UntilAnalyticsStarted();
    UIAnalyticsManager::uiAnalyticsManager().setStory_ExitedEvent("at close");
    driver_.reset();
    EXPECT_TRUE(Has("Story_Exited", "at close"));
}

}  // namespace
}  // namespace game
