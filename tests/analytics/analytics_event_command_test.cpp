/*
 * Runs the analytics story command inside a real chapter and compares the lines it leaves in the
 * events file. The fixture registers the chapter, loads the catalogue, waits for analytics and
 * enters the chapter; a test then adjusts the command in block "Send", runs the block and reads
 * file and transcript. Start() must come before Command(), since the chart exists only once the
 * chapter is entered.
 */
#include "analytics/analytics_event_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/story_scene_fixture.h"
#include "flowchart/block.h"

namespace game::testing_support {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class AnalyticsCommand : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        RegisterChapter("S1B1C1", "analytics_event.json");
    }
    void Start() {
        LoadCatalog();
        WaitForAnalytics();
        Enter("S1B1C1");
    }

    // The cast is to a reference, so a first command of another type throws instead of giving
    // null.
    AnalyticsEvent& Command() { return dynamic_cast<AnalyticsEvent&>(*Chart()->FindBlock("Send")->CommandAt(0)); }

    // The events file's lines as written, parameters in the order they were sent.
    std::vector<std::string> Lines(const std::string& event) const {
        // Lines are matched as raw text and not parsed, so quoting and parameter order stay part
        // of the comparison.
        std::vector<std::string> lines;
        std::ifstream in(folder_ / engine::kAnalyticsEventsFileName);
        for (std::string line; std::getline(in, line);)
            if (line.find("\"event\":\"" + event + "\"") != std::string::npos) lines.push_back(line);
        return lines;
    }
};

// An empty want means that no line may be written at all.
struct SendCase {
    const char* name;
    int parameterCount;
    const char* variable;  // "" for none
    std::vector<std::string> want;
};
// Counts 0 to 5 send an event, 6 and -1 send none. The variable matters only at count 0, where it
// becomes "Name"; with two pairs it is ignored. Numbers stay quoted text, such as "7".
const SendCase kSendCases[] = {
    {"no_parameters", 0, "", {R"({"event":"Tutorial_Done","params":{}})"}},
    {"variable_as_name", 0, "playerName", {R"({"event":"Tutorial_Done","params":{"Name":"Mia"}})"}},
    {"two_pairs", 2, "playerName", {R"({"event":"Tutorial_Done","params":{"step":"7","path":"left"}})"}},
    {"five_pairs_all_text",
     5,
     "",
     {R"({"event":"Tutorial_Done","params":{"step":"7","path":"left","gems":"-10","mood":"calm","time":"12.5"}})"}},
    {"six_sends_nothing", 6, "", {}},
    {"negative_sends_nothing", -1, "", {}},
};

class AnalyticsCommandSends : public AnalyticsCommand, public testing::WithParamInterface<SendCase> {};

TEST_P(AnalyticsCommandSends, TheCountedPairsAsTextAndTheStoryGoesOn) {
    Start();
    Command().ParameterCount = GetParam().parameterCount;
    Command().variable = flowchart::StringVariableRef(GetParam().variable);
    Run("Send");
    EXPECT_EQ(Lines("Tutorial_Done"), GetParam().want);
    // Holds for the refused counts too: a command that sends nothing must still let the story
    // continue.
    EXPECT_THAT(StoryTranscript(), ElementsAre(StartsWith("after@")));
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalyticsCommandSends, testing::ValuesIn(kSendCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsCommand, SendsNothingWhileAnalyticsIsNotReady) {
    // Forced before Start(), because loading the catalogue begins the dependency check.
    analytics_->ForceDependencyStatus(engine::DependencyStatus::UnavailableOther);
    Start();
    Run("Send");
    EXPECT_THAT(StoryTranscript(), ElementsAre(StartsWith("after@")));
    EXPECT_TRUE(Lines("Tutorial_Done").empty());
    EXPECT_EQ(Command().GetSummary(), "Tutorial_Done");
}

}  // namespace
}  // namespace game::testing_support
