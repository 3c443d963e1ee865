// The frame order, lifecycle hooks and delayed calls of the engine.
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::GameObject;

std::vector<std::string> gCalls;

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { gCalls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { gCalls.push_back(tag_ + ".OnEnable"); }
    void Start() override { gCalls.push_back(tag_ + ".Start"); }
    void Update() override {
        if (logUpdates) gCalls.push_back(tag_ + ".Update");
    }
    void OnDisable() override { gCalls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag_ + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { gCalls.push_back(tag_ + (p ? ".Pause" : ".Resume")); }
    bool logUpdates = false;

private:
    std::string tag_;
};

class EngineTest : public testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    Engine engine;
};

TEST_F(EngineTest, SceneObjectsGetAllCreationHooksThenAllEnableHooksThenStart) {
    engine.Scenes().Register("S", [](engine::Scene& s) {
        s.CreateObject("a").AddComponent<Recorder>("a");
        s.CreateObject("b").AddComponent<Recorder>("b");
    });
    engine.Scenes().LoadScene("S");
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable", "a.Start",
                                                "b.Start"}));
}

TEST_F(EngineTest, OneFrameRunsUpdateRoutinesDelayedCallsLateDrawEndOfFrameRemovalThenEnd) {
    struct Stepper : engine::Component {
        void Start() override {
            StartCoroutine(NextFrameThenLog());
            StartCoroutine(EndOfFrameLog());
            Invoke([] { gCalls.push_back("invoke"); }, 0);
        }
        void Update() override {
            if (++frames == 2) {
                gCalls.push_back("update");
                GetEngine().Destroy(gameObject());
            }
        }
        engine::Routine NextFrameThenLog() {
            co_await engine::NextFrame{};
            gCalls.push_back("routine");
        }
        engine::Routine EndOfFrameLog() {
            co_await engine::NextFrame{};
            co_await engine::EndOfFrame{};
            gCalls.push_back("end-of-frame");
        }
        void OnDestroy() override { gCalls.push_back("destroy"); }
        int frames = 0;
    };
    auto& scene = engine.Scenes();
    scene.Register("S", [](engine::Scene& s) { s.CreateObject("x").AddComponent<Stepper>(); });
    scene.LoadScene("S");
    engine.AddPhaseHook(engine::FramePhase::Late, [](double) {
        if (!gCalls.empty() && gCalls.back() != "late") gCalls.push_back("late");
    });
    engine.AddPhaseHook(engine::FramePhase::Draw, [](double) {
        if (!gCalls.empty() && gCalls.back() == "late") gCalls.push_back("draw");
    });
    engine.AddPhaseHook(engine::FramePhase::End, [](double) { gCalls.push_back("end"); });
    engine.Frame(Engine::kStepSeconds);  // Start; the zero delay call is due the same frame
    EXPECT_EQ(gCalls, (std::vector<std::string>{"invoke", "late", "draw", "end"}));
    gCalls.clear();
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"update", "routine", "late", "draw", "end-of-frame", "destroy", "end"}));
    EXPECT_EQ(engine.Find("x"), nullptr);
}

TEST_F(EngineTest, DeactivationRunsDisableHooksAndStopsDelayedCallsButDisablingKeepsThem) {
    auto& obj = [&]() -> GameObject& {
        engine.Scenes().Register("S", [](engine::Scene& s) { s.CreateObject("panel").CreateChild("child"); });
        engine.Scenes().LoadScene("S");
        engine.Frame(Engine::kStepSeconds);
        return *engine.Find("panel");
    }();
    auto& child = obj.Find("child")->AddComponent<Recorder>("c");
    int fired = 0;
    child.InvokeRepeating([&] { ++fired; }, 0.1, 0.1);
    engine.Advance(0.25);
    EXPECT_EQ(fired, 2);

    child.SetEnabled(false);  // the component only: its calls go on
    engine.Advance(0.1);
    EXPECT_EQ(fired, 3);
    child.SetEnabled(true);

    obj.SetActive(false);  // the object: calls stop and the hidden panel stops counting
    engine.Advance(0.5);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(child.IsInvoking());
    obj.SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.OnDisable", "c.OnEnable",
                                                "c.OnDisable", "c.OnEnable"}));
}

TEST_F(EngineTest, PauseReachesActiveComponentsInCreationOrderThenTheEndPhaseAndTeardownDestroysAll) {
    {
        Engine local;
        local.Scenes().Register("S", [](engine::Scene& s) {
            s.CreateObject("a").AddComponent<Recorder>("a");
            auto& b = s.CreateObject("b");
            b.AddComponent<Recorder>("b");
            b.SetActive(false);
            s.CreateObject("c").AddComponent<Recorder>("c");
        });
        local.Scenes().LoadScene("S");
        local.Frame(Engine::kStepSeconds);
        // What a pause hook raises is written before the process may be stopped.
        local.AddPhaseHook(engine::FramePhase::End, [](double) { gCalls.push_back("end"); });
        gCalls.clear();
        local.ApplicationPause(true);
        EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Pause", "c.Pause", "end"}));
        gCalls.clear();
        local.ApplicationFocus(false);
        local.ApplicationQuit();
        EXPECT_EQ(gCalls, (std::vector<std::string>{"end", "end"}));
        gCalls.clear();
    }
    // b never became active, so it never had a creation hook and gets no destroy hook.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(EngineTest, AnObjectThatRemovesItselfAtCreationGetsNoFirstFrameOrPerFrameHooks) {
    struct SecondInstance : Recorder {
        SecondInstance() : Recorder("dup") { logUpdates = true; }
        void Awake() override {
            Recorder::Awake();
            GetEngine().Destroy(gameObject());
        }
    };
    engine.Scenes().Register("S", [](engine::Scene& s) { s.CreateObject("dup").AddComponent<SecondInstance>(); });
    engine.Scenes().LoadScene("S");
    engine.Frame(Engine::kStepSeconds);
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"dup.Awake", "dup.OnEnable", "dup.OnDisable", "dup.OnDestroy"}));
}

TEST_F(EngineTest, AdvanceRunsSixtyFramesPerSecond) {
    engine.Advance(2.5);
    EXPECT_EQ(engine.GetTime().frameCount, 150);
    EXPECT_NEAR(engine.GetTime().time, 2.5, 1e-9);
}

}  // namespace

// The per-frame walk passes over components that keep the empty Update; the ones with an Update
// still run in creation order however they are switched, removed or renumbered.
TEST_F(EngineTest, PerFrameHooksKeepCreationOrderThroughSwitchingRemovalAndRenumbering) {
    struct Quiet : engine::Component {  // a first-frame hook and no per-frame one
        void Start() override { gCalls.push_back("quiet.Start"); }
    };
    struct Switcher : engine::Component {  // on its second frame, enables two others
        void Update() override {
            if (++frames != 2) return;
            gCalls.push_back("switch");
            for (engine::Component* c : targets) c->SetEnabled(true);
        }
        std::vector<engine::Component*> targets;
        int frames = 0;
    };
    GameObject* root = nullptr;
    engine.Scenes().Register("S", [&](engine::Scene& s) { root = &s.CreateObject("root"); });
    engine.Scenes().LoadScene("S");
    engine.Frame(Engine::kStepSeconds);
    auto add = [&](const std::string& tag) -> Recorder& {
        auto& r = root->CreateChild(tag).AddComponent<Recorder>(tag);
        r.logUpdates = true;
        return r;
    };
    Recorder& a = add("a");
    root->CreateChild("quiet").AddComponent<Quiet>();
    auto& switcher = root->CreateChild("switcher").AddComponent<Switcher>();
    Recorder& b = add("b");
    switcher.targets = {&a, &b};
    engine.Frame(Engine::kStepSeconds);
    a.SetEnabled(false);  // before the switcher: runs again from the next frame
    b.SetEnabled(false);  // after it: runs again in the same frame
    engine.Frame(Engine::kStepSeconds);
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                                                "quiet.Start", "b.Start", "a.Update", "b.Update", "a.OnDisable",
                                                "b.OnDisable", "switch", "a.OnEnable", "b.OnEnable", "b.Update",
                                                "a.Update", "b.Update"}));

    // Enough removals to renumber the registry: the survivors and a newcomer keep their order.
    std::vector<GameObject*> fillers;
    for (int i = 0; i < 100; ++i) fillers.push_back(&root->CreateChild("filler"));
    for (GameObject* filler : fillers) filler->AddComponent<Quiet>();
    for (GameObject* filler : fillers) engine.Destroy(*filler);
    engine.Frame(Engine::kStepSeconds);
    add("c");
    gCalls.clear();
    engine.Frame(Engine::kStepSeconds);
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.Start", "a.Update", "b.Update", "c.Update", "a.Update",
                                                "b.Update", "c.Update"}));
}

// The walks stride over components with nothing to do: ones with an Update at any place among
// many quiet ones (the first, either side of a stride, the last) still run, in creation order.
TEST_F(EngineTest, PerFrameHooksRunAtEveryPlaceAmongManyQuietComponents) {
    struct Quiet : engine::Component {};
    GameObject* root = nullptr;
    engine.Scenes().Register("S", [&](engine::Scene& s) { root = &s.CreateObject("root"); });
    engine.Scenes().LoadScene("S");
    engine.Frame(Engine::kStepSeconds);
    const std::vector<int> updaterPlaces = {0, 7, 8, 15, 16, 23, 40, 63, 64, 127, 128, 191, 200};
    std::vector<std::string> want;
    for (int place = 0; place <= 200; ++place) {
        GameObject& child = root->CreateChild("c" + std::to_string(place));
        if (std::find(updaterPlaces.begin(), updaterPlaces.end(), place) == updaterPlaces.end()) {
            child.AddComponent<Quiet>();
            continue;
        }
        child.AddComponent<Recorder>("u" + std::to_string(place)).logUpdates = true;
        want.push_back("u" + std::to_string(place) + ".Update");
    }
    engine.Frame(Engine::kStepSeconds);  // first-frame hooks; the quiet ones learn they have no Update
    gCalls.clear();
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(gCalls, want);
}

// Switching an object off stops every routine and delayed call of its components; one that
// had them stopped before starts new ones as before, and they stop again with their object.
TEST_F(EngineTest, ComponentsWhoseCallsWereStoppedStartNewOnesThatStopAgain) {
    struct Caller : engine::Component {
        engine::Routine Tick() {
            for (;;) {
                ++ticks;
                co_await engine::NextFrame{};
            }
        }
        // Finishes at once, after starting a routine that goes on.
        engine::Routine StartThenEnd() {
            StartCoroutine(Tick());
            co_return;
        }
        int ticks = 0;
        int calls = 0;
    };
    GameObject* object = nullptr;
    engine.Scenes().Register("S", [&](engine::Scene& s) { object = &s.CreateObject("o"); });
    engine.Scenes().LoadScene("S");
    engine.Frame(Engine::kStepSeconds);
    auto& caller = object->CreateChild("c").AddComponent<Caller>();
    auto& quiet = object->CreateChild("q").AddComponent<Caller>();  // never had a call
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        caller.ticks = 0;
        caller.StartCoroutine(caller.StartThenEnd());
        caller.Invoke([&] { ++caller.calls; }, 0.5, "late");
        caller.Invoke([&] { ++caller.calls; }, 0.5, "other");
        caller.CancelInvoke("late");  // one of them only
        EXPECT_TRUE(caller.IsInvoking());
        EXPECT_FALSE(caller.IsInvoking("late"));
        EXPECT_FALSE(quiet.IsInvoking());
        engine.Frame(Engine::kStepSeconds);
        EXPECT_EQ(caller.ticks, 2);
        EXPECT_EQ(engine.RoutineCount(), 1u);
        object->SetActive(false);
        EXPECT_FALSE(caller.IsInvoking());
        engine.Advance(1);
        EXPECT_EQ(caller.ticks, 2);
        EXPECT_EQ(caller.calls, 0);
        EXPECT_EQ(engine.RoutineCount(), 0u);
        object->SetActive(true);
    }
    caller.Invoke([&] { ++caller.calls; }, 0.1);
    engine.Advance(0.5);
    EXPECT_EQ(caller.calls, 1);
}

// Switching a panel off walks only what was on below it; a delayed call made by a component
// below a part that was off already still ends with the panel, and one outside the panel goes on.
TEST_F(EngineTest, SwitchingOffEndsDelayedCallsBelowPartsThatWereOffAlready) {
    GameObject* panel = nullptr;
    GameObject* outside = nullptr;
    engine.Scenes().Register("S", [&](engine::Scene& s) {
        panel = &s.CreateObject("panel");
        panel->CreateChild("shown").CreateChild("leaf");
        panel->CreateChild("pooled").CreateChild("button");
        outside = &s.CreateObject("outside");
    });
    engine.Scenes().LoadScene("S");
    engine.Frame(Engine::kStepSeconds);
    auto& shown = panel->Find("shown/leaf")->AddComponent<Recorder>("shown");
    auto& pooled = panel->Find("pooled/button")->AddComponent<Recorder>("pooled");
    auto& other = outside->AddComponent<Recorder>("other");
    engine.Frame(Engine::kStepSeconds);  // their first-frame hooks
    panel->Find("pooled")->SetActive(false);
    gCalls.clear();
    int fired = 0;
    pooled.Invoke([&] { fired += 1; }, 0.1);  // made while its object is off
    shown.Invoke([&] { fired += 10; }, 0.1);
    other.Invoke([&] { fired += 100; }, 0.1);
    panel->SetActive(false);
    EXPECT_FALSE(pooled.IsInvoking());
    EXPECT_FALSE(shown.IsInvoking());
    EXPECT_TRUE(other.IsInvoking());
    engine.Advance(0.5);
    EXPECT_EQ(fired, 100);
    // The pooled part was off: its component hears nothing of the panel's switch.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"shown.OnDisable"}));
    panel->SetActive(true);
    panel->Find("pooled")->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"shown.OnDisable", "shown.OnEnable", "pooled.OnEnable"}));
}

// A creation hook that moves a later object of the tree being switched on under an object that is
// off: the moved object's components get no hooks, the rest of the tree gets all of them.
TEST_F(EngineTest, AnObjectMovedUnderAnOffObjectByAHookOfTheSwitchGetsNoHooks) {
    struct MovesAway : engine::Component {
        void Awake() override {
            gCalls.push_back("mover.Awake");
            moved->SetParent(shelf);
        }
        GameObject* moved = nullptr;
        GameObject* shelf = nullptr;
    };
    GameObject* panel = nullptr;
    GameObject* shelf = nullptr;
    engine.Scenes().Register("S", [&](engine::Scene& s) {
        panel = &s.CreateObject("panel");
        shelf = &s.CreateObject("shelf");
    });
    engine.Scenes().LoadScene("S");
    engine.Frame(Engine::kStepSeconds);
    shelf->SetActive(false);
    panel->SetActive(false);
    auto& mover = panel->CreateChild("mover").AddComponent<MovesAway>();
    GameObject& last = panel->CreateChild("last");
    last.AddComponent<Recorder>("last");
    panel->CreateChild("after").AddComponent<Recorder>("after");
    mover.moved = &last;
    mover.shelf = shelf;
    panel->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"mover.Awake", "after.Awake", "after.OnEnable"}));
    EXPECT_EQ(last.Parent(), shelf);
}

// An object switched on and off again within one frame, by a hook of the switch itself: its
// components get their enable and disable hooks in order, and none runs a first-frame hook.
TEST_F(EngineTest, AnObjectSwitchedOnAndOffInOneFrameEndsQuiet) {
    struct SwitchesOff : engine::Component {
        void OnEnable() override {
            gCalls.push_back("off.OnEnable");
            target->SetActive(false);
        }
        GameObject* target = nullptr;
    };
    GameObject* panel = nullptr;
    engine.Scenes().Register("S", [&](engine::Scene& s) { panel = &s.CreateObject("panel"); });
    engine.Scenes().LoadScene("S");
    engine.Frame(Engine::kStepSeconds);
    panel->SetActive(false);
    panel->CreateChild("first").AddComponent<Recorder>("first").logUpdates = true;
    panel->CreateChild("switch").AddComponent<SwitchesOff>().target = panel;
    panel->CreateChild("last").AddComponent<Recorder>("last").logUpdates = true;
    engine.Frame(Engine::kStepSeconds);
    panel->SetActive(true);
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"first.Awake", "last.Awake", "first.OnEnable", "off.OnEnable",
                                                "first.OnDisable"}));
    EXPECT_FALSE(panel->ActiveSelf());
    gCalls.clear();
    panel->SetActive(true);  // the switch turns it off again at once
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"first.OnEnable", "off.OnEnable", "first.OnDisable"}));
}

// A phase hook may remove itself and add another while it runs: the new one runs in the same
// phase, the removed one never again.
TEST_F(EngineTest, APhaseHookThatRemovesItselfAndAddsAnotherWhileRunning) {
    int self = 0;
    self = engine.AddPhaseHook(engine::FramePhase::Late, [&](double) {
        gCalls.push_back("first");
        engine.RemovePhaseHook(self);
        for (int i = 0; i < 40; ++i)  // enough to move a vector's storage
            engine.AddPhaseHook(engine::FramePhase::Late, [i](double) {
                if (i == 39) gCalls.push_back("added");
            });
    });
    engine.Frame(Engine::kStepSeconds);
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"first", "added", "added"}));
}
