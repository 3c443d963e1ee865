// The held events of one run, reset with the engine.
#include "analytics/analytics_outbox.h"

#include <deque>
#include <exception>
#include <utility>

#include "analytics/analytics_manager.h"
#include "engine/log.h"
#include "engine/static_state.h"

namespace game {
namespace {

struct RunState {
    std::deque<AnalyticsOutgoingEvent> held;
    bool off = false;  // the service failed to start: nothing will ever be sent
    engine::StaticReset reset{[this] {
        held.clear();
        off = false;
    }};
};

RunState& Run() {
    static RunState state;
    return state;
}

std::string_view Kind(bool screen) { return screen ? "screen" : "event"; }

// Called for every block the story enters: each line is formatted only when the log keeps it.
void Record(engine::AnalyticsService* service, std::string_view name, const std::vector<engine::Parameter>& parameters,
            bool screen) {
    if (!service) {
        engine::log::Info("Analytics {} {} not sent", Kind(screen), name);
        return;
    }
    try {
        // A failed recording is reported as not sent, never as sent.
        const bool recorded = service->LogEvent(name, parameters);
        engine::log::Info("Analytics {} {} {}", Kind(screen), name, recorded ? "sent" : "not sent");
    } catch (const std::exception& error) {
        engine::log::Info("Analytics {} {} not sent: {}", Kind(screen), name, error.what());
    }
}

void Record(engine::AnalyticsService* service, const AnalyticsOutgoingEvent& event) {
    Record(service, event.name, event.parameters, event.screen);
}

// Analytics is ready or off for the run.
void Send(engine::AnalyticsService* service, std::string_view name, const std::vector<engine::Parameter>& parameters,
          bool screen) {
    if (Run().off && !AnalyticsManager::analyticsInitialized()) {
        engine::log::Info("Analytics is off: {} {} is dropped", Kind(screen), name);
        return;
    }
    // The ready flag is raised by the service's worker; what was held before goes first.
    SendHeldAnalyticsEvents(service);
    Record(service, name, parameters, screen);
}

// The service is still starting.
void Hold(AnalyticsOutgoingEvent event) {
    RunState& run = Run();
    if (run.held.size() >= kMaxHeldAnalyticsEvents) {
        engine::log::Warning("Analytics is still not ready after {} events: the oldest, {}, is dropped",
                             kMaxHeldAnalyticsEvents, run.held.front().name);
        run.held.pop_front();
    }
    engine::log::Info("Analytics is not ready: {} {} is held until it is", Kind(event.screen), event.name);
    run.held.push_back(std::move(event));
}

}  // namespace

void SendAnalyticsEvent(engine::AnalyticsService* service, std::string_view name,
                        const std::vector<engine::Parameter>& parameters, bool screen) {
    if (!AnalyticsManager::analyticsInitialized() && !Run().off) {
        Hold({std::string(name), parameters, screen});
        return;
    }
    Send(service, name, parameters, screen);
}

void SendAnalyticsEvent(engine::AnalyticsService* service, AnalyticsOutgoingEvent event) {
    if (!AnalyticsManager::analyticsInitialized() && !Run().off) {
        Hold(std::move(event));
        return;
    }
    Send(service, event.name, event.parameters, event.screen);
}

bool SendAnalyticsEventLine(engine::AnalyticsService* service, std::string_view name, std::string_view line) {
    if (!service || !AnalyticsManager::analyticsInitialized() || !Run().held.empty()) return false;
    try {
        const bool recorded = service->LogEventLine(name, line);
        engine::log::Info("Analytics {} {} {}", Kind(false), name, recorded ? "sent" : "not sent");
    } catch (const std::exception& error) {
        engine::log::Info("Analytics {} {} not sent: {}", Kind(false), name, error.what());
    }
    return true;
}

void SendHeldAnalyticsEvents(engine::AnalyticsService* service) {
    RunState& run = Run();
    while (!run.held.empty()) {
        AnalyticsOutgoingEvent event = std::move(run.held.front());
        run.held.pop_front();
        Record(service, event);
    }
}

void DropHeldAnalyticsEvents(std::string_view reason) {
    RunState& run = Run();
    run.off = true;
    if (run.held.empty()) return;
    engine::log::Info("Analytics is off ({}): {} held events are dropped", reason, run.held.size());
    run.held.clear();
}

std::size_t HeldAnalyticsEventCount() { return Run().held.size(); }

}  // namespace game
