// Running blocks: order, stopping, starting later, execution counts, event handlers, variables by
// key and type, and long chains of instant commands.
#include "flowchart/flowchart.h"

#include <gtest/gtest.h>

#include "flowchart/call.h"
#include "flowchart/comment.h"
#include "flowchart/event_handler.h"
#include "flowchart/invoke_method.h"
#include "flowchart/label.h"
#include "flowchart/operation_target.h"
#include "flowchart/send_message.h"
#include "flowchart/set_active.h"
#include "flowchart/stop_flowchart.h"
#include "story_fixture.h"

namespace story_test {
namespace {

using flowchart::Block;

// Appends a Record with the given text and hands back a reference to it, still owned by the block.
// In the transcript each such text is followed by "@" and a time, which reads 0.02 straight after
// Boot and 0.03 once one more frame has run.
Record& AddRecord(Block& block, std::string text) {
    auto& r = block.Add<Record>();
    r.text = std::move(text);
    return r;
}

// The block is cut off while it waits, then run again with the same Hold object. Two runs
// therefore meet in one command, and only the continuation of the current run may move it on.
TEST_F(StoryTest, StoppingAWaitingBlockExitsItsCommandAndIgnoresItsLateContinue) {
    Boot();
    Block& block = flowchart->AddBlock("Main");
    auto& hold = block.Add<Hold>();
    AddRecord(block, "after hold");
    int completions = 0;
    ASSERT_TRUE(flowchart->ExecuteBlock(block, 0, [&] { ++completions; }));
    EXPECT_TRUE(hold.IsExecuting());
    // Copied before the stop, because the second run gives the hold a release of its own and the
    // test still needs the one from the first run.
    auto staleRelease = hold.release;

    flowchart->StopBlock(block);
    EXPECT_FALSE(block.IsExecuting());
    EXPECT_EQ(hold.exits, 1);
    // A stopped block reports its completion just as one that reached its end does, although
    // "after hold" was never recorded.
    EXPECT_EQ(completions, 1);

    // Started again, the old continuation must not move the new run on.
    ASSERT_TRUE(flowchart->ExecuteBlock(block));
    staleRelease();
    EXPECT_TRUE(hold.IsExecuting());
    EXPECT_TRUE(Transcript().empty());
    hold.Release();
    EXPECT_EQ(Transcript(), std::vector<std::string>{"after hold@0.02"});
    // Both starts count, also the one that was cut short.
    EXPECT_EQ(block.ExecutionCount(), 2);
}

// A waiting command's continuation names it by a place that a later command may take once it is
// destroyed: the old continuation must not move the newcomer on.
TEST_F(StoryTest, AContinueLeftByADestroyedCommandDoesNotMoveOnTheCommandInItsPlace) {
    Boot();
    Block& old = flowchart->AddBlock("Old");
    auto& oldHold = old.Add<Hold>();
    ASSERT_TRUE(flowchart->ExecuteBlock(old));
    // SetContent below destroys the command, so oldHold may not be touched after it. The copied
    // function is what remains of the old run.
    auto staleRelease = oldHold.release;

    flowchart->SetContent({});  // destroys the old block and its hold
    Block& fresh = flowchart->AddBlock("Fresh");
    // The hold is again the first command of the only block, as the destroyed one was, which makes
    // it the likely newcomer in the old place.
    auto& hold = fresh.Add<Hold>();
    AddRecord(fresh, "after hold");
    ASSERT_TRUE(flowchart->ExecuteBlock(fresh));
    staleRelease();
    EXPECT_TRUE(hold.IsExecuting());
    EXPECT_TRUE(Transcript().empty());

    hold.Release();
    hold.Release();  // a second continue of the same entry is ignored
    EXPECT_EQ(Transcript(), std::vector<std::string>{"after hold@0.02"});
    EXPECT_FALSE(fresh.IsExecuting());
}

// The hold keeps the first run open. The second start returns false with a warning and leaves the
// running block alone, and the count stays at 1 because a refused start is not a run.
TEST_F(StoryTest, ABlockRunsOnceAtATime) {
    Boot();
    Block& block = flowchart->AddBlock("Main");
    block.Add<Hold>();
    engine::log::Capture log;
    EXPECT_TRUE(flowchart->ExecuteBlock(block));
    EXPECT_FALSE(flowchart->ExecuteBlock(block));
    EXPECT_TRUE(log.Has(engine::log::Level::Warning, "already running"));
    EXPECT_EQ(block.ExecutionCount(), 1);
}

TEST_F(StoryTest, BlocksStartedAtTheEndOfTheFrameWaitForIt) {
    Boot();
    Block& block = flowchart->AddBlock("Later");
    AddRecord(block, "later");
    // The call only notes the block. It runs inside the next Frame, so its record carries 0.03 and
    // not the 0.02 at which it was asked for.
    flowchart->ExecuteBlockAtEndOfFrame(block);
    EXPECT_TRUE(Transcript().empty());
    engine->Frame(engine::Engine::kStepSeconds);
    EXPECT_EQ(Transcript(), std::vector<std::string>{"later@0.03"});
}

TEST_F(StoryTest, DeactivatingTheFlowchartStopsItsBlocks) {
    Boot();
    Block& block = flowchart->AddBlock("Main");
    auto& hold = block.Add<Hold>();
    flowchart->ExecuteBlock(block);
    // The stop takes effect within SetActive: the block has ended and the hold has had its exit
    // before any further frame is run.
    engine->Find("Story")->SetActive(false);
    EXPECT_FALSE(block.IsExecuting());
    EXPECT_EQ(hold.exits, 1);
    // The capture begins after the deactivation, so the warning it finds comes from the refused
    // start.
    engine::log::Capture log;
    EXPECT_FALSE(flowchart->ExecuteBlock(block));
    EXPECT_TRUE(log.Has(engine::log::Level::Warning, "inactive"));
}

// Stop ends its own block along with the others: "never" comes after it in the same block and must
// not be recorded.
TEST_F(StoryTest, StopEndsEveryBlockOfTheFlowchart) {
    Boot();
    Block& other = flowchart->AddBlock("Other");
    other.Add<Hold>();
    Block& main = flowchart->AddBlock("Main");
    AddRecord(main, "one");
    main.Add<flowchart::Stop>();
    AddRecord(main, "never");
    // Started first, so that it is already waiting in its hold when Main reaches Stop. Main runs
    // through within its own ExecuteBlock call, which is why no frame is needed before the checks.
    flowchart->ExecuteBlock(other);
    flowchart->ExecuteBlock(main);
    EXPECT_FALSE(flowchart->HasExecutingBlocks());
    EXPECT_EQ(Transcript(), std::vector<std::string>{"one@0.02"});
}

// Stopping everything must not let a caller that waited for a stopped block run on.
TEST_F(StoryTest, StoppingAllBlocksLetsNoWaitingCallerGoOn) {
    Boot();
    Block& target = flowchart->AddBlock("Target");  // before the caller in the flowchart's order
    target.Add<Hold>();
    Block& caller = flowchart->AddBlock("Caller");
    auto& call = caller.Add<flowchart::Call>();
    call.targetBlock = flowchart::BlockRef(&target);
    call.callMode = flowchart::CallMode::WaitUntilFinished;
    AddRecord(caller, "caller went on");
    // Caller enters its call, which starts Target and waits. Target then waits in its hold, so
    // both blocks are executing when everything is stopped.
    flowchart->ExecuteBlock(caller);
    ASSERT_TRUE(target.IsExecuting());
    // Target is met first in the flowchart's order. If its end were reported to Caller while
    // Caller still counted as waiting, "caller went on" would be recorded before Caller's own turn
    // to stop.
    flowchart->StopAllBlocks();
    EXPECT_FALSE(flowchart->HasExecutingBlocks());
    EXPECT_TRUE(Transcript().empty());

    // Stopping only the target is a finish the caller hears about.
    flowchart->ExecuteBlock(caller);
    // The counterpart of the case above: here Caller is left running, so the end of Target
    // completes its call and the next command runs within StopBlock.
    flowchart->StopBlock(target);
    EXPECT_EQ(Transcript(), std::vector<std::string>{"caller went on@0.02"});
}

// The label stands after the jump and is found by its key, not by its place. The record between
// the two is passed over, and the run goes on with the command after the label.
TEST_F(StoryTest, JumpMovesToTheLabelOfTheBlock) {
    Boot();
    Block& main = flowchart->AddBlock("Main");
    main.Add<flowchart::Jump>().targetLabel = "skip";
    AddRecord(main, "skipped");
    main.Add<flowchart::Label>().key = "skip";
    AddRecord(main, "landed");
    flowchart->ExecuteBlock(main);
    EXPECT_EQ(Transcript(), std::vector<std::string>{"landed@0.02"});
}

// Event handlers: the first frame, a message, both started by the flowchart's own notifications.
TEST_F(StoryTest, HandlersStartTheirBlocksOnTheFirstFrameAndOnMessages) {
    Boot();
    Block& heard = flowchart->AddBlock("OnDoor");
    auto handler = std::make_unique<flowchart::MessageReceived>();
    handler->message = "door";
    // The block takes ownership of the handler, so its message has to be set before this line; the
    // local pointer is empty afterwards.
    heard.SetEventHandler(std::move(handler));
    AddRecord(heard, "heard");
    Block& main = flowchart->AddBlock("Main");
    // The message is matched by its text: "door" here and in the handler above must be the same.
    main.Add<flowchart::SendMessage>().message = "door";
    AddRecord(main, "sent");

    // A second flowchart object gets its first frame on the next frame.
    auto& go = engine->Scenes().ActiveScene()->CreateObject("Late");
    auto& late = go.AddComponent<flowchart::Flowchart>();
    Block& lateStart = late.AddBlock("OnStart");
    lateStart.SetEventHandler(std::make_unique<flowchart::GameStarted>());
    AddRecord(lateStart, "late started");
    engine->Frame(engine::Engine::kStepSeconds);
    // Run after the frame, so the records of both blocks show 0.03, as does that of the late
    // flowchart, which was started by the frame itself.
    flowchart->ExecuteBlock(main);
    // The message's block runs before the sender goes on.
    EXPECT_EQ(Transcript(), (std::vector<std::string>{"late started@0.03", "heard@0.03", "sent@0.03"}));
}

// A chapter of many blocks calling each other, and one block of many instant commands, run in
// a loop: neither deepens the call stack.
TEST_F(StoryTest, LongChainsOfInstantCommandsDoNotGrowTheStack) {
    Boot();
    constexpr int kBlocks = 5000;
    std::vector<Block*> blocks;
    // All blocks are made before any command, since each call needs the block after it. The
    // pointers are kept while thousands more blocks are added, so AddBlock must not move the
    // earlier ones.
    for (int i = 0; i < kBlocks; ++i) blocks.push_back(&flowchart->AddBlock(fmt::format("B{}", i)));
    for (int i = 0; i < kBlocks; ++i) {
        Block& b = *blocks[static_cast<std::size_t>(i)];
        if (i + 1 < kBlocks) {
            auto& call = b.Add<flowchart::Call>();
            call.targetBlock = flowchart::BlockRef(blocks[static_cast<std::size_t>(i + 1)]);
            // The modes alternate so that one chain tries both: block 0 waits for block 1, block 1
            // stops itself as it calls block 2, and so on. Run by nested calls, the chain would be
            // thousands of levels deep.
            call.callMode = i % 2 ? flowchart::CallMode::Stop : flowchart::CallMode::WaitUntilFinished;
        } else {
            // Only the last block gets these, so the loop over the commands of one block is tried
            // at the end of the loop over blocks.
            for (int k = 0; k < 100000; ++k) b.Add<flowchart::Comment>();
            AddRecord(b, "end of the chain");
        }
    }
    ASSERT_TRUE(flowchart->ExecuteBlock(*blocks.front()));
    EXPECT_EQ(Transcript(), std::vector<std::string>{"end of the chain@0.02"});
    // The waiting callers have to be finished as well, each once the block it called has ended,
    // and that way back must not nest either.
    EXPECT_FALSE(flowchart->HasExecutingBlocks());
}

TEST_F(StoryTest, VariablesAreReadAndWrittenByKeyAndType) {
    Boot();
    flowchart->AddVariable("name", flowchart::VariableType::String, std::string("Alex"));
    // Given no starting value. "met" below has none either, and both are set before they are read.
    flowchart->AddVariable("score", flowchart::VariableType::Integer);
    flowchart->AddVariable("speed", flowchart::VariableType::Float, 1.5f);
    flowchart->AddVariable("met", flowchart::VariableType::Boolean);
    EXPECT_EQ(flowchart->GetStringVariable("name"), "Alex");
    EXPECT_TRUE(flowchart->SetIntegerVariable("score", 7));
    EXPECT_EQ(flowchart->GetIntegerVariable("score"), 7);
    EXPECT_FLOAT_EQ(flowchart->GetFloatVariable("speed"), 1.5f);
    EXPECT_TRUE(flowchart->SetVariable("met", true));
    EXPECT_TRUE(flowchart->GetBooleanVariable("met"));

    // Begun after the reads and writes that succeed, so the three warnings counted belong to the
    // three wrong uses: text into an Integer, reading an unknown key, and a number into a Boolean.
    engine::log::Capture log;
    EXPECT_FALSE(flowchart->SetStringVariable("score", "x"));  // another type: refused
    // The refused write left the earlier 7 in place.
    EXPECT_EQ(flowchart->GetIntegerVariable("score"), 7);
    // A key that is not there reads as the zero of the type asked for, with a warning.
    EXPECT_EQ(flowchart->GetIntegerVariable("missing"), 0);
    EXPECT_FALSE(flowchart->SetVariable("met", 3));
    EXPECT_EQ(log.Count(engine::log::Level::Warning), 3u);
    EXPECT_TRUE(log.Has(engine::log::Level::Warning, "variable 'missing': no such variable"));

    // The variables are listed in the order they were added, not sorted by key.
    std::vector<std::string> order;
    for (const auto& v : flowchart->Variables()) order.push_back(v->Key());
    EXPECT_EQ(order, (std::vector<std::string>{"name", "score", "speed", "met"}));
}

// Variables found are remembered by the flowchart; new content must be read, not the memory.
TEST_F(StoryTest, VariablesOfNewContentAreFoundInPlaceOfTheOldOnes) {
    using flowchart::VariableType;
    Boot();
    flowchart->AddVariable("tart", VariableType::Integer, 1);
    flowchart->AddVariable("tent", VariableType::Integer, 2);  // same length, first and last letter
    // The first pass finds the variables and the second can be answered from memory. Asking for
    // the two in turn shows whether one key is taken for the other.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(flowchart->GetIntegerVariable("tart"), 1);
        EXPECT_EQ(flowchart->GetIntegerVariable("tent"), 2);
    }
    // The values 1 and 2 are put in side by side, which makes the text "12".
    EXPECT_EQ(flowchart->SubstituteVariables("{$tart}{$tent}"), "12");

    flowchart::FlowchartContent content;
    content.variables.push_back(std::make_unique<flowchart::Variable>("tart", VariableType::Integer, 5));
    // The new content replaces all the old variables: "tart" now reads 5 where 1 was remembered,
    // and "tent" is gone.
    flowchart->SetContent(std::move(content));
    EXPECT_EQ(flowchart->GetIntegerVariable("tart"), 5);
    EXPECT_EQ(flowchart->GetVariable("tent"), nullptr);
    // A key with no variable is left in the text as written, braces included.
    EXPECT_EQ(flowchart->SubstituteVariables("{$tart}{$tent}"), "5{$tent}");

    flowchart->SetContent({});
    EXPECT_EQ(flowchart->GetVariable("tart"), nullptr);
    // The key returns with another type, so a remembered Integer "tent" would be wrong in type as
    // well as in value.
    flowchart->AddVariable("tent", VariableType::String, std::string("late"));
    EXPECT_EQ(flowchart->SubstituteVariables("{$tent}"), "late");
}

// A scene component that offers an operation to content, as a customisation panel would.
class Panel : public engine::Component, public flowchart::OperationTarget {
public:
    int done = 0;
    // Offers the operation by name, which is how InvokeMethod finds it. The function holds this
    // panel's address, so it may only be called while the panel lives.
    void Awake() override { RegisterOperation("CharacterCustomisationDone", [this] { ++done; }); }
};

TEST_F(StoryTest, InvokeMethodCallsAComponentsOperationAndSetActiveShowsObjects) {
    Boot();
    auto& panelObject = engine->Scenes().ActiveScene()->CreateObject("Panel");
    auto& panel = panelObject.AddComponent<Panel>();
    // Hidden only after the component was added, so that the SetActive command has something to
    // change. That command is given just its target below, and its default is to show it.
    panelObject.SetActive(false);
    auto& block = flowchart->AddBlock("Main");
    auto& show = block.Add<flowchart::SetActive>();
    show.targetGameObject = flowchart::ObjectRef("Panel", &panelObject);
    auto& call = block.Add<flowchart::InvokeMethod>();
    call.targetObject = flowchart::ObjectRef("Panel", &panelObject);
    call.methodName = "CharacterCustomisationDone";
    auto& later = block.Add<flowchart::InvokeMethod>();
    later.targetObject = call.targetObject;
    later.methodName = "CharacterCustomisationDone";
    // The delay is in seconds and puts off the call alone. The block does not wait for it: "went
    // on" is recorded at 0.02, while the second call comes during the Advance below.
    later.delay = 1;
    auto& wrong = block.Add<flowchart::InvokeMethod>();
    wrong.targetObject = call.targetObject;
    // An operation that no component offers costs a warning, and the block goes on with its next
    // command.
    wrong.methodName = "NoSuchOperation";
    block.Add<Record>().text = "went on";

    engine::log::Capture log;
    flowchart->ExecuteBlock(block);
    EXPECT_TRUE(panelObject.ActiveSelf());
    // Only the call without a delay has been made so far; the delayed one brings the count to 2.
    EXPECT_EQ(panel.done, 1);
    EXPECT_TRUE(log.Has(engine::log::Level::Warning, "no component of 'Panel' offers 'NoSuchOperation'"));
    EXPECT_EQ(Transcript(), std::vector<std::string>{"went on@0.02"});
    engine->Advance(1.0);
    EXPECT_EQ(panel.done, 2);
}

}  // namespace
}  // namespace story_test
