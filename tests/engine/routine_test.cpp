// Resumable routines: waits, nesting and stopping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

using engine::Engine;

// Steps an engine by hand and checks on which frame each resumable routine goes on. The fixture's
// scene holds one Host, whose routines log the frame number or count their passes, and the tests
// compare those records after a known number of steps. A scene load needs a frame to take effect,
// so each test body starts at frame 1.
struct Host : engine::Component {
    std::vector<std::string> log;
    engine::Routine Sequence() {
        log.push_back("begin@" + Frame());
        co_await engine::WaitForSeconds{0.5};
        log.push_back("half@" + Frame());
        co_await Child();
        log.push_back("after-child@" + Frame());
        co_await engine::WaitUntil{[this] { return flag; }};
        log.push_back("flag@" + Frame());
    }
    engine::Routine Child() {
        co_await engine::NextFrame{};
        log.push_back("child@" + Frame());
    }
    engine::Routine Forever() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
    std::string Frame() const { return std::to_string(GetEngine().GetTime().frameCount); }
    bool flag = false;
    int ticks = 0;
};

class RoutineTest : public testing::Test {
protected:
    void SetUp() override {
        engine.Scenes().Register("S", [](engine::Scene& s) { s.CreateObject("host").AddComponent<Host>(); });
        engine.Scenes().LoadScene("S");
        engine.Frame(Engine::kStepSeconds);
        host = engine.Find("host")->GetComponent<Host>();
    }
    Engine engine;
    Host* host = nullptr;
};

TEST_F(RoutineTest, WaitsForSecondsChildRoutinesAndConditions) {
    host->StartCoroutine(host->Sequence());  // frame 1: runs at once up to its first wait
    engine.Advance(0.5);                     // frames 2..31: 0.5 s after frame 1 is frame 31
    // Frames 32 to 34: the child resumes on 32 and its parent goes on in that same frame, then
    // waits for the flag, which is first seen on frame 35.
    engine.Advance(3 * Engine::kStepSeconds);
    host->flag = true;
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin@1", "half@31", "child@32", "after-child@32", "flag@35"}));
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutineTest, StopsWhenStoppedOrWhenItsObjectIsDeactivated) {
    auto id = host->StartCoroutine(host->Forever());
    engine.Advance(10 * Engine::kStepSeconds);
    // One pass at the start, then one for each of the ten frames.
    EXPECT_EQ(host->ticks, 11);
    host->StopCoroutine(id);
    engine.Advance(0.1);
    EXPECT_EQ(host->ticks, 11);

    host->StartCoroutine(host->Forever());
    // Starting again ran one pass at once, 11 to 12; deactivating before the next frame means no
    // further pass is counted.
    host->gameObject().SetActive(false);
    engine.Advance(0.1);
    EXPECT_EQ(host->ticks, 12);
    EXPECT_EQ(engine.RoutineCount(), 0u);
    host->gameObject().SetActive(true);
    EXPECT_FALSE(host->StartCoroutine(engine::Routine{}));  // an empty routine starts nothing
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndDestroyItsObject) {
    struct SelfStopper : engine::Component {
        engine::Routine Run() {
            co_await engine::NextFrame{};
            // Both calls come from inside the running routine, so its own stop and its object's
            // destruction happen while it executes.
            StopAllCoroutines();
            GetEngine().Destroy(gameObject());
            co_await engine::NextFrame{};
            reached = true;
        }
        bool reached = false;
    };
    auto& s = host->gameObject().AddComponent<SelfStopper>();
    s.StartCoroutine(s.Run());
    // Taken before the frames run, because s refers to a destroyed component afterwards.
    engine::Weak<SelfStopper> weak(&s);
    engine.Advance(0.1);
    EXPECT_FALSE(weak);
}

}  // namespace
