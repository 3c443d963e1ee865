/*
 * Runs the blocks of calls.json in a chapter scene and checks the order in which callers and
 * called blocks speak, together with the analytics events the calls leave behind. The first test
 * loads the catalogue and lets analytics start before it enters the chapter. The second enters
 * with neither, so no game manager exists, and expects the same four lines.
 */
#include "core/call_new.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/story_scene_fixture.h"
#include "flowchart/block.h"

namespace game::testing_support {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class BlockCallHook : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        RegisterChapter("S1B1C1", "calls.json");
    }
    std::vector<std::string> Progression() const {
        std::vector<std::string> out;
        for (auto& event : EventsNamed("Chapter_Progression")) out.push_back(event["params"].dump());
        return out;
    }
};

TEST_F(BlockCallHook, RecordsTheCallingBlockAndReportsChapterProgression) {
    LoadCatalog();
    WaitForAnalytics();
    Enter("S1B1C1");
    // Commands count from zero, so this is the second command of Scene1. A null cast would mean
    // that the chapter was read with another kind of call there.
    EXPECT_NE(dynamic_cast<CallNew*>(Chart()->FindBlock("Scene1")->CommandAt(1)), nullptr);
    Run("Scene1");
    EXPECT_THAT(StoryTranscript(), ElementsAre(StartsWith("scene 1@"), StartsWith("scene 2@"), StartsWith("scene 3@"),
                                               StartsWith("scene 1 goes on@")));
    // The current chapter's scene name is the chapter id; every call reports its own block.
    EXPECT_THAT(Progression(), ElementsAre(R"({"block_Name":"Scene1","chapter_ID":"S1B1C1"})",
                                           R"({"block_Name":"Scene2","chapter_ID":"S1B1C1"})"));
    EXPECT_EQ(Game().LastBlockName(), "Scene2");
}

TEST_F(BlockCallHook, CallsStillRunWithoutAGameManager) {
    Enter("S1B1C1");
    Run("Scene1");
    EXPECT_EQ(StoryTranscript().size(), 4u);
    EXPECT_EQ(GameManager::GameManager_(), nullptr);
}

}  // namespace
}  // namespace game::testing_support
