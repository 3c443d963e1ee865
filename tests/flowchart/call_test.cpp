// The Call command's three modes, played from a content file with the stepped clock.
#include "flowchart/call.h"

#include <gtest/gtest.h>

#include "story_fixture.h"

namespace story_test {
namespace {

struct CallCase {
    const char* name;
    const char* caller;
    std::vector<std::string> want;  // after 1.5 s of play
    bool callerRunningAfterStart;
};

// The game starts at frame 1 (t = 1/60); a called block runs before its caller moves on.
const CallCase kCallCases[] = {
    {"stop", "StopCaller", {"before@0.02", "target starts@0.02", "target ends@1.02"}, false},
    {"continue", "ContinueCaller", {"before@0.02", "target starts@0.02", "after@0.02", "target ends@1.02"}, false},
    {"wait_until_finished",
     "WaitCaller",
     {"before@0.02", "target starts@0.02", "target ends@1.02", "after@1.02"},
     true},
};

class CallModes : public StoryTest, public testing::WithParamInterface<CallCase> {};

TEST_P(CallModes, RunTargetAndCallerInOrder) {
    Boot("calls.json");
    const CallCase& c = GetParam();
    ASSERT_TRUE(flowchart->ExecuteBlock(c.caller));
    EXPECT_EQ(flowchart->FindBlock(c.caller)->IsExecuting(), c.callerRunningAfterStart);
    EXPECT_TRUE(flowchart->FindBlock("Target")->IsExecuting());
    engine->Advance(1.5);
    EXPECT_EQ(Transcript(), c.want);
    EXPECT_FALSE(flowchart->HasExecutingBlocks());
    EXPECT_EQ(flowchart->FindBlock("Target")->ExecutionCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, CallModes, testing::ValuesIn(kCallCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Content is refused with a Call that has no target; a flowchart built in code can still hold one.
TEST_F(StoryTest, CallWithoutTargetIsADiagnosticAndTheBlockGoesOn) {
    Boot();
    auto& block = flowchart->AddBlock("MissingTarget");
    block.Add<flowchart::Call>().targetBlock = flowchart::BlockRef("Gone");
    block.Add<Record>().text = "went on";
    engine::log::Capture log;
    flowchart->ExecuteBlock(block);
    EXPECT_EQ(Transcript(), std::vector<std::string>{"went on@0.02"});
    EXPECT_TRUE(log.Has(engine::log::Level::Warning, "Call #0 in block"));
    EXPECT_TRUE(log.Has(engine::log::Level::Warning, "there is no block 'Gone'"));
    EXPECT_TRUE(log.Has(engine::log::Level::Warning, "in block 'MissingTarget' of flowchart 'Story'"));
    EXPECT_TRUE(log.Has(engine::log::Level::Warning, "set targetBlock"));
}

// The game's version of Call records every call after the target was started.
class RecordingCall : public flowchart::Call {
public:
    std::string note;
    static constexpr auto Fields() {
        return std::tuple_cat(flowchart::Call::Fields(), std::tuple{engine::Field("note", &RecordingCall::note)});
    }
    static inline std::vector<std::string> calls;

protected:
    void OnTargetStarted(flowchart::Block& target) override {
        calls.push_back(ParentBlock()->Name() + "->" + target.Name() + (target.IsExecuting() ? " running" : ""));
    }
};

TEST_F(StoryTest, AGameCallRegisteredUnderTheSameNameReplacesTheRuntimes) {
    auto registry = TestRegistry();
    registry.RegisterCommand<RecordingCall>("Call");
    Boot();
    auto result = flowchart::ReadFlowchartFile(DataFile("calls.json"), registry);
    ASSERT_TRUE(result.ok);
    flowchart->SetContent(std::move(result.content));
    RecordingCall::calls.clear();
    flowchart->ExecuteBlock("StopCaller");
    EXPECT_EQ(RecordingCall::calls, std::vector<std::string>{"StopCaller->Target running"});
    ASSERT_NE(dynamic_cast<RecordingCall*>(flowchart->FindBlock("StopCaller")->CommandAt(1)), nullptr);

    // The derived command reads the base's fields and its own.
    auto read = flowchart::ReadFlowchart(
        R"({"blocks": [{"name": "A", "commands": [{"type": "Call", "targetBlock": "A", "callMode": "Continue",
                                                   "note": "loops"}]}]})",
        "test", registry);
    ASSERT_TRUE(read.ok) << testing::PrintToString(read.errors);
    const auto& call = static_cast<const RecordingCall&>(*read.content.blocks[0]->CommandAt(0));
    EXPECT_EQ(call.targetBlock.name, "A");
    EXPECT_EQ(call.callMode, flowchart::CallMode::Continue);
    EXPECT_EQ(call.note, "loops");
}

}  // namespace
}  // namespace story_test
