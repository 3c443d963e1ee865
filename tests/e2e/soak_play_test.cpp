// A long seeded random play of the real book, headless: taps on whatever control is shown, taps on
// the story, back presses, typing, pauses, focus changes, clock jumps and restarts of the game on
// the same data folder. After every restart the data folder must be sound, and the game must
// never log an error. STORY_SOAK_STEPS sets the length (default: a few seconds' worth),
// STORY_SOAK_SEED the seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "e2e/journey_fixture.h"
#include "e2e/soak_checks.h"
#include "engine/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/selectable.h"

namespace game::journey {
namespace {

long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end && *end == '\0' ? value : fallback;
}

// Centres of the controls a tap would reach now, as the headless driver finds them.
std::vector<engine::Vec2> ReachableControls(engine::Engine& engine) {
    std::vector<engine::Vec2> points;
    auto& events = engine::EventSystem::Of(engine);
    for (auto* control : engine.FindObjectsOfType<engine::Selectable>()) {
        if (!control->IsInteractable()) continue;
        const engine::Vec2 at = engine::ScreenRect(control->gameObject()).Center();
        if (events.ClickTargetAt(at) == &control->gameObject()) points.push_back(at);
    }
    return points;
}

enum class Action { TapControl, TapScreen, Back, Type, Pause, Focus, Clock, Restart };

class SoakPlay : public GameJourney {
protected:
    // The last steps, for the failure message.
    std::deque<std::string> recent_;
    void Note(std::string step) {
        recent_.push_back(std::move(step));
        if (recent_.size() > 25) recent_.pop_front();
    }
    std::string Recent() const {
        std::string out;
        for (const auto& step : recent_) out += "  " + step + "\n";
        return out;
    }
};

TEST_F(SoakPlay, RandomPlayWithRestartsKeepsTheDataFolderSoundAndLogsNoError) {
    const long steps = EnvNumber("STORY_SOAK_STEPS", 400);
    const auto seed = static_cast<std::uint32_t>(EnvNumber("STORY_SOAK_SEED", 20261223));
    std::mt19937 random(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    auto between = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };

    engine::log::Capture log;
    engine::HeadlessDriver& driver = *driver_;
    driver.Advance(3);
    int restarts = 0, taps = 0;
    std::set<std::string> scenes;
    for (long step = 0; step < steps; ++step) {
        // In a chapter the player mostly reads on; in the catalogue mostly taps controls.
        const bool reading = driver.GetEngine().Scenes().ActiveSceneName() != "CatalogScene";
        const std::vector<int> weights = reading ? std::vector<int>{30, 55, 2, 2, 2, 1, 4, 2}
                                                 : std::vector<int>{60, 10, 8, 3, 3, 2, 8, 4};
        const auto action = static_cast<Action>(std::discrete_distribution<int>(weights.begin(), weights.end())(random));
        if (action == Action::TapControl) {
            const auto controls = ReachableControls(driver.GetEngine());
            if (!controls.empty()) {
                const auto at = controls[std::uniform_int_distribution<std::size_t>(0, controls.size() - 1)(random)];
                Note(fmt::format("tap at {:.0f},{:.0f}", at.x, at.y));
                driver.TapAt(at);
                ++taps;
            }
        } else if (action == Action::TapScreen) {
            Note("tap-screen");
            driver.TapScreen();
        } else if (action == Action::Back) {
            Note("back");
            driver.Back();
        } else if (action == Action::Type) {
            Note("type and submit");
            driver.Type(chance(0.5) ? "Ava" : "");
            driver.Submit();
        } else if (action == Action::Pause) {
            Note("pause, resume");
            driver.Pause();
            driver.Advance(between(0, 2));
            driver.Resume();
        } else if (action == Action::Focus) {
            Note("focus lost, gained");
            driver.FocusLost();
            driver.FocusGained();
        } else if (action == Action::Clock) {
            // Mostly forward (the key timer), sometimes back (a player fixing the phone's clock).
            const long minutes = chance(0.8) ? std::uniform_int_distribution<long>(1, 600)(random)
                                             : -std::uniform_int_distribution<long>(1, 300)(random);
            Note(fmt::format("clock {:+} min", minutes));
            driver.MoveClock(std::chrono::minutes(minutes));
        } else {
            Note("restart");
            driver.Restart();
            driver.Advance(3);
            ++restarts;
            const auto problems = soak::DataFolderProblems(folder_);
            ASSERT_TRUE(problems.empty()) << "after restart " << restarts << " (seed " << seed << "):\n"
                                          << fmt::format("{}", fmt::join(problems, "\n")) << "\nlast steps:\n"
                                          << Recent();
        }
        driver.Advance(between(0.1, chance(0.2) ? 4.0 : 0.8));
        scenes.insert(driver.GetEngine().Scenes().ActiveSceneName());
        ASSERT_EQ(log.Count(engine::log::Level::Error), 0u)
            << "step " << step << " (seed " << seed << "):\n" << log.Text() << "\nlast steps:\n" << Recent();
    }
    driver.Restart();
    driver.Advance(3);
    const auto problems = soak::DataFolderProblems(folder_);
    EXPECT_TRUE(problems.empty()) << fmt::format("{}", fmt::join(problems, "\n"));
    EXPECT_EQ(log.Count(engine::log::Level::Error), 0u) << log.Text();
    // The walk went somewhere: it restarted, tapped controls and read the story.
    EXPECT_GT(restarts, 0);
    EXPECT_GT(taps, steps / 5);
    EXPECT_TRUE(scenes.count("S1B1C1")) << fmt::format("scenes visited: {}", fmt::join(scenes, ", "));
    if (std::getenv("STORY_SOAK_STEPS"))
        std::cout << fmt::format("soak: {} steps, {} taps, {} restarts, {} lines read, scenes {}\n", steps, taps,
                                 restarts, driver.TranscriptEntries().size(), fmt::join(scenes, ", "));
}

}  // namespace
}  // namespace game::journey
