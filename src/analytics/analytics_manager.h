// Starts the analytics service when the game starts and raises the ready flag once the service's
// dependency check has found it usable. The check completes on a worker thread, which only
// stores the outcome; everything else happens on the main thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/analytics_service.h"
#include "engine/component.h"

namespace game {

class AnalyticsManager final : public engine::Component {
public:
    /// The registered manager, or nullptr before one was created.
    static AnalyticsManager* _analyticsManager();
    /// The service ready flag: false until the dependency check succeeded, then true for the run.
    /// Safe to read from any thread.
    static bool analyticsInitialized();

    /// The outcome of the dependency check; UnavailableOther until it has completed.
    engine::DependencyStatus dependencyStatus() const;
    /// The main-thread step after a successful check: collection is on and the flag is set
    /// (the worker did both already); writes the line that analytics started and sends the
    /// events held until now.
    void InitializeAnalytics();

    std::string TypeName() const override { return "AnalyticsManager"; }

    /// What one dependency check hands to the main thread. Shared with the worker so that a
    /// late completion never touches a manager that is gone.
    struct CheckState {
        std::atomic<engine::DependencyStatus> status{engine::DependencyStatus::UnavailableOther};
        std::atomic<bool> done{false};
    };

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<CheckState> check_ = std::make_shared<CheckState>();
    bool reported_ = false;
};

}  // namespace game
