// Pulls the plug mid-chapter: storyctl plays chapter 1 (the demo script, with its premium choice)
// and is killed with SIGKILL at a random moment after each of several save points, read from its
// transcript as it plays. RESUME in a new process on the same folder must go on at the last save
// point reached, cost nothing, and the chapter played on to its end must have charged the premium
// choice once. STORY_KILL_ROUNDS sets the kills per save point (default 1).
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/player_data.h"
#include "e2e/journey_fixture.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "flowchart/save_history.h"
#include "support/child_process.h"

namespace game::journey {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Chapter 1's save points in story order, each with the first and the last line of its stretch
// (the last before the stretch's choice or panel), as the transcript prints them.
struct SavePointLines {
    const char* key;
    const char* first;
    const char* last;
};
const SavePointLines kSavePoints[] = {
    {"Start", "Rain drummed on the bakery windows before the ovens were even warm.", nullptr},
    {"Bakery", "Robin: Another grey morning. At least the bread won't mind.",
     "What should Robin do with the letter?"},
    {"Sketch", "Robin: Nobody has lit that lamp in twenty years.",
     "Something stiff is tucked behind the sketch, pressed flat."},
    {"Customers", "By nine the rain has eased, and the queue is out of the door.",
     "Silas is staring at the drawing of the lighthouse."},
    {"Midnight", "That night the rain stops. The town clock strikes a quarter past eleven.",
     "Robin: The wind off the point will be wild. Maybe I should do something about my hair."},
};
// The first line after the premium choice "Look closer" (5 gems), before the next save point.
constexpr const char* kPaidLine = "Robin: A photograph of Mum, waving from the top of the lighthouse.";

fs::path FreshFolder(const std::string& name) {
    std::string pattern = (fs::path(testing::TempDir()) / (name + "-XXXXXX")).string();
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

std::vector<std::string> PlayArgs(const fs::path& folder, const fs::path& script) {
    return {STORYCTL_PATH, "play",          "--data-dir",  folder.string(),
            "--script",    script.string(), "--transcript"};
}

bool Has(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The position in kSavePoints of the last save point whose first line was written, or -1.
int LastSavePointSeen(const std::vector<std::string>& lines) {
    int last = -1;
    for (int i = 0; i < static_cast<int>(std::size(kSavePoints)); ++i)
        if (Has(lines, kSavePoints[i].first)) last = i;
    return last;
}

int IndexOfKey(const std::string& key) {
    for (int i = 0; i < static_cast<int>(std::size(kSavePoints)); ++i)
        if (key == kSavePoints[i].key) return i;
    return -1;
}

std::string LatestInSlot(const fs::path& folder) {
    flowchart::SaveHistoryData data;
    auto text = engine::ReadText(folder / "saves" / "S1B1C1_save.json");
    if (!text || !engine::json::Read(*text, data) || data.savePoints.empty()) return {};
    return data.savePoints.back().savePointKey;
}

GameManagerData OnDisk(const fs::path& folder) {
    PlayerData data;
    auto text = engine::ReadText(folder / "PlayerData.json");
    EXPECT_TRUE(text && engine::json::Read(*text, data));
    return data.gameManagerData;
}

TEST(ChapterPlaceKill, ResumeGoesOnAtTheLastSavePointReachedAfterAKillAtAnyMoment) {
    const char* roundsText = std::getenv("STORY_KILL_ROUNDS");
    const int rounds = roundsText && *roundsText ? std::max(1, std::atoi(roundsText)) : 1;
    const fs::path work = FreshFolder("chapter-kill");
    ASSERT_FALSE(work.empty());
    const fs::path script = fs::path(STORY_SOURCE_DIR) / "content" / "demo.play";

    // One run to the end, timed line by line: how long each save point's stretch lasts.
    std::vector<std::pair<Clock::duration, std::string>> timed;
    {
        testing_support::WatchedChild child(PlayArgs(work / "whole", script));
        ASSERT_TRUE(child.Started());
        const auto started = Clock::now();
        while (auto line = child.ReadLine(std::chrono::seconds(60)))
            timed.emplace_back(Clock::now() - started, *line);
        ASSERT_FALSE(child.Kill()) << "the whole run did not end by itself";
    }
    const auto timeOf = [&](const char* part) -> std::optional<Clock::duration> {
        for (const auto& [at, line] : timed)
            if (line.find(part) != std::string::npos) return at;
        return std::nullopt;
    };

    std::mt19937 random(20261225);
    int kills = 0;
    for (int point = 1; point < static_cast<int>(std::size(kSavePoints)); ++point) {
        const SavePointLines& after = kSavePoints[point];
        const auto first = timeOf(after.first);
        const auto last = timeOf(after.last);
        ASSERT_TRUE(first && last) << "the demo never reached " << after.key;
        // Within the stretch, clear of its choice: the place to resume is this save point (or the
        // next, if the run happens to be quicker this time).
        const auto window = std::chrono::duration_cast<std::chrono::microseconds>((*last - *first) * 8 / 10);
        for (int round = 0; round < rounds; ++round) {
            const fs::path folder = work / fmt::format("{}-{}", after.key, round);
            std::uniform_int_distribution<long> moment(0, std::max<long>(0, window.count()));
            const auto wait = std::chrono::microseconds(moment(random));
            std::vector<std::string> lines;
            {
                testing_support::WatchedChild child(PlayArgs(folder, script));
                ASSERT_TRUE(child.Started());
                while (auto line = child.ReadLine(std::chrono::seconds(60))) {
                    lines.push_back(*line);
                    if (line->find(after.first) != std::string::npos) break;
                }
                ASSERT_TRUE(Has(lines, after.first)) << "storyctl never reached " << after.key;
                std::this_thread::sleep_for(wait);
                if (child.Kill()) ++kills;
                const auto rest = child.Drain();
                lines.insert(lines.end(), rest.begin(), rest.end());
            }
            const std::string where =
                fmt::format("killed {} ms after the first line of {}", wait.count() / 1000, after.key);

            // The slot holds the last save point the story reached: the one whose first line was
            // written last, or the next one when the kill fell between it and its first line.
            const int seen = LastSavePointSeen(lines);
            const std::string inSlot = LatestInSlot(folder);
            const int slot = IndexOfKey(inSlot);
            ASSERT_GE(seen, point) << where;
            ASSERT_TRUE(slot == seen || slot == seen + 1)
                << where << ": the slot holds '" << inSlot << "', the story had reached "
                << kSavePoints[seen].key;
            const bool paid = Has(lines, kPaidLine);
            const bool paidWithoutASavePointSince = paid && slot < IndexOfKey("Customers");
            const GameManagerData killed = OnDisk(folder);
            EXPECT_EQ(killed._keysData, 2) << where;
            EXPECT_EQ(killed._gemsData, paid ? 15 : 20) << where;

            // A new process on what the kill left: RESUME goes on at that save point, free.
            engine::log::SetEcho(false);
            {
                engine::HeadlessDriver driver(BootRealGame, folder, std::chrono::system_clock::now());
                driver.Advance(3);
                ASSERT_TRUE(driver.Tap("READ")) << where;
                driver.Advance(1);
                const std::size_t from = driver.TranscriptEntries().size();
                ASSERT_TRUE(driver.Tap("RESUME")) << where;
                driver.Advance(4);
                ASSERT_EQ(driver.GetEngine().Scenes().ActiveSceneName(), "S1B1C1") << where;
                ASSERT_GT(driver.TranscriptEntries().size(), from) << where;
                EXPECT_EQ(engine::FormatTranscriptEntry(driver.TranscriptEntries()[from]),
                          kSavePoints[slot].first)
                    << where;
                EXPECT_EQ(OnDisk(folder)._keysData, 2) << where;
                EXPECT_EQ(OnDisk(folder)._gemsData, killed._gemsData) << where;

                // On to the chapter's end with the demo's choices.
                for (int i = 0; i < 200 && driver.GetEngine().Scenes().ActiveSceneName() == "S1B1C1"; ++i) {
                    bool chose = false;
                    for (const char* choice :
                         {"Open it right away", "Look closer", "Ask Silas about the lighthouse", "TAKE IT"})
                        chose = chose || driver.Tap(choice);
                    if (!chose) driver.TapScreen();
                    driver.Advance(1.5);
                }
                driver.Advance(3);
                EXPECT_EQ(driver.GetEngine().Scenes().ActiveSceneName(), "CatalogScene") << where;
                if (auto* analytics = driver.GetEngine().Service<engine::AnalyticsService>())
                    analytics->WaitForDependencyCheck();
            }
            engine::log::SetEcho(true);
            PlayerData done;
            auto text = engine::ReadText(folder / "PlayerData.json");
            ASSERT_TRUE(text && engine::json::Read(*text, done)) << where;
            ASSERT_FALSE(done._storyDatas.empty()) << where;
            EXPECT_EQ(done._storyDatas[0]._bookDatas[0]._currentChapterIndex, 1) << where;
            EXPECT_EQ(done.gameManagerData._keysData, 2) << where;
            // Paid once. A kill between paying and the next save point offers the choice again;
            // its price then is the paid-choice record's, not the slot's.
            if (!paidWithoutASavePointSince) {
                EXPECT_EQ(done.gameManagerData._gemsData, 15) << where;
            }
            fs::remove_all(folder);
        }
    }
    EXPECT_GT(kills, 0) << "every run ended before its kill";
    fs::remove_all(work);
}

}  // namespace
}  // namespace game::journey
