// Registration, the dependency check and the ready flag.
#include "analytics/analytics_manager.h"

#include <fmt/format.h>

#include "analytics/analytics_outbox.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/static_state.h"

namespace game {
namespace {

struct RunState {
    engine::Weak<AnalyticsManager> instance;
    // Replaced, not cleared, when the engine is torn down: a check still completing for the old
    // run sets the flag it captured, never the new run's.
    std::shared_ptr<std::atomic<bool>> ready = std::make_shared<std::atomic<bool>>(false);
    engine::StaticReset reset{[this] {
        instance.Reset();
        ready = std::make_shared<std::atomic<bool>>(false);
    }};
};

RunState& Run() {
    static RunState state;
    return state;
}

}  // namespace

AnalyticsManager* AnalyticsManager::_analyticsManager() {
    return Run().instance.Get();
}

bool AnalyticsManager::analyticsInitialized() {
    return Run().ready->load(std::memory_order_acquire);
}

engine::DependencyStatus AnalyticsManager::dependencyStatus() const {
    return check_->status.load(std::memory_order_acquire);
}

void AnalyticsManager::Awake() {
    RunState& run = Run();
    if (run.instance) {
        GetEngine().Destroy(gameObject());
        return;
    }
    run.instance = this;
    GetEngine().Scenes().DontDestroyOnLoad(gameObject());
}

void AnalyticsManager::Start() {
    if (Run().instance.Get() != this) return;
    auto* service = GetEngine().Service<engine::AnalyticsService>();
    if (!service) {
        engine::log::Error("Analytics cannot start: no analytics service is installed on the engine");
        DropHeldAnalyticsEvents("no analytics service");
        reported_ = true;
        return;
    }
    // Runs on the service's worker thread: it only hands the outcome over.
    service->CheckAndFixDependenciesAsync(
        [check = check_, ready = Run().ready, service](engine::DependencyStatus status) {
            check->status.store(status, std::memory_order_release);
            if (status == engine::DependencyStatus::Available) {
                service->SetAnalyticsCollectionEnabled(true);
                ready->store(true, std::memory_order_release);
            }
            check->done.store(true, std::memory_order_release);
        });
}

void AnalyticsManager::Update() {
    if (reported_ || !check_->done.load(std::memory_order_acquire)) return;
    reported_ = true;
    const engine::DependencyStatus status = dependencyStatus();
    if (status == engine::DependencyStatus::Available) {
        InitializeAnalytics();
    } else {
        engine::log::Error(fmt::format("Analytics could not start: dependency status {}",
                                       engine::DependencyStatusName(status)));
        DropHeldAnalyticsEvents(engine::DependencyStatusName(status));
    }
}

void AnalyticsManager::InitializeAnalytics() {
    auto* service = GetEngine().Service<engine::AnalyticsService>();
    if (service) service->SetAnalyticsCollectionEnabled(true);
    Run().ready->store(true, std::memory_order_release);
    engine::log::Info("Analytics started");
    // What the game raised while the service was starting goes out now, in the order raised.
    SendHeldAnalyticsEvents(service);
}

}  // namespace game
