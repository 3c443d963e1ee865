// Wait: how long a block holds, on the stepped 60 Hz clock.
#include "flowchart/wait.h"

#include <gtest/gtest.h>

#include "story_fixture.h"

namespace story_test {
namespace {

struct WaitCase {
    const char* name;
    float duration;
    double notYet;     // seconds of play after which the record must not have run
    std::string want;  // the record line once it ran
};

// The block starts at t = 1/60 (after the first frame).
const WaitCase kWaitCases[] = {
    {"half_second", 0.5f, 0.49, "after@0.52"},
    {"two_seconds", 2.0f, 1.99, "after@2.02"},
    {"zero_waits_for_the_next_delayed_calls", 0.0f, 0.0, "after@0.03"},
};

class Waits : public StoryTest, public testing::WithParamInterface<WaitCase> {};

TEST_P(Waits, HoldTheBlockForTheirDuration) {
    const WaitCase& c = GetParam();
    Boot();
    auto& block = flowchart->AddBlock("Main");
    block.Add<flowchart::Wait>().duration = c.duration;
    block.Add<Record>().text = "after";
    flowchart->ExecuteBlock(block);
    EXPECT_TRUE(Transcript().empty());
    engine->Advance(c.notYet);
    EXPECT_TRUE(Transcript().empty()) << Transcript().front();
    engine->Advance(0.1);
    EXPECT_EQ(Transcript(), std::vector<std::string>{c.want});
}

INSTANTIATE_TEST_SUITE_P(Cases, Waits, testing::ValuesIn(kWaitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoryTest, WaitsRunInSequenceAndEndWithTheirBlock) {
    Boot();
    auto& block = flowchart->AddBlock("Main");
    for (int i = 1; i <= 3; ++i) {
        block.Add<flowchart::Wait>().duration = 1;
        block.Add<Record>().text = fmt::format("tick {}", i);
    }
    flowchart->ExecuteBlock(block);
    engine->Advance(2.5);
    flowchart->StopBlock(block);
    engine->Advance(2);
    EXPECT_EQ(Transcript(), (std::vector<std::string>{"tick 1@1.02", "tick 2@2.02"}));
}

}  // namespace
}  // namespace story_test
