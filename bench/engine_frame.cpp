// Time of one engine frame in a busy scene: 1,000 active objects doing a little work every frame,
// 100 looping tweens and 50 routines waiting for the next frame or for a few seconds.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "engine/tween.h"

namespace {

// A little per-frame work, like a HUD counter or a follower would do.
class Drifter final : public engine::Component {
public:
    void Update() override {
        auto& rect = gameObject().Rect();
        phase_ += GetEngine().GetTime().deltaTime;
        rect.anchoredPosition.x = static_cast<float>(phase_ * 10.0);
        rect.anchoredPosition.y += 0.001f;
    }

private:
    double phase_ = 0;
};

class Waiter final : public engine::Component {
public:
    explicit Waiter(int index) : index_(index) {}
    void Start() override { StartCoroutine(index_ % 2 == 0 ? EveryFrame() : EverySoOften()); }
    long long steps = 0;

private:
    engine::Routine EveryFrame() {
        for (;;) {
            co_await engine::NextFrame{};
            ++steps;
        }
    }
    engine::Routine EverySoOften() {
        for (;;) {
            co_await engine::WaitForSeconds{0.05 + 0.01 * (index_ % 5)};
            ++steps;
        }
    }
    int index_;
};

void BuildScene(engine::Scene& scene) {
    auto& canvas = scene.CreateObject("Canvas");
    for (int i = 0; i < 1000; ++i) canvas.CreateChild("Item" + std::to_string(i)).AddComponent<Drifter>();
    for (int i = 0; i < 50; ++i) canvas.CreateChild("Waiter" + std::to_string(i)).AddComponent<Waiter>(i);
}

void BM_EngineFrame(benchmark::State& state) {
    engine::Engine engine;
    engine.Scenes().Register("Bench", BuildScene);
    engine.Scenes().LoadScene("Bench");
    engine.Frame(engine::Engine::kStepSeconds);  // loads the scene and starts everything

    auto* canvas = engine.Find("Canvas");
    for (int i = 0; i < 100; ++i) {
        auto& target = *canvas->Child(static_cast<std::size_t>(i));
        const auto ease = static_cast<engine::Ease>(i % engine::kEaseCount);
        if (i % 2 == 0)
            engine::Scale(target, {1.2f, 1.2f, 1}, 0.5 + 0.01 * i, ease).SetLoops(-1, true);
        else
            engine::Size(target, {150, 80}, 0.75, ease).SetLoops(-1, true);
    }

    for (auto _ : state) engine.Frame(engine::Engine::kStepSeconds);

    state.counters["components"] = static_cast<double>(engine.ObjectCount());
    state.counters["tweens"] = static_cast<double>(engine::TweenRunner::Of(engine).ActiveCount());
    state.counters["routines"] = static_cast<double>(engine.RoutineCount());
}

}  // namespace

// The median over ten runs is the figure to read; the mean and spread come with it.
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
