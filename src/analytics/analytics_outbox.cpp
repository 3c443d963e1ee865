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

std::string_view Kind(const AnalyticsOutgoingEvent& event) { return event.screen ? "screen" : "event"; }

// Called for every block the story enters: each line is formatted only when the log keeps it.
void Record(engine::AnalyticsService* service, const AnalyticsOutgoingEvent& event) {
    if (!service) {
        engine::log::Info("Analytics {} {} not sent", Kind(event), event.name);
        return;
    }
    try {
        // A failed recording is reported as not sent, never as sent.
        const bool recorded = service->LogEvent(event.name, event.parameters);
        engine::log::Info("Analytics {} {} {}", Kind(event), event.name, recorded ? "sent" : "not sent");
    } catch (const std::exception& error) {
        engine::log::Info("Analytics {} {} not sent: {}", Kind(event), event.name, error.what());
    }
}

}  // namespace

void SendAnalyticsEvent(engine::AnalyticsService* service, AnalyticsOutgoingEvent event) {
    RunState& run = Run();
    if (AnalyticsManager::analyticsInitialized()) {
        // The ready flag is raised by the service's worker; what was held before goes first.
        SendHeldAnalyticsEvents(service);
        Record(service, event);
        return;
    }
    if (run.off) {
        engine::log::Info("Analytics is off: {} {} is dropped", Kind(event), event.name);
        return;
    }
    if (run.held.size() >= kMaxHeldAnalyticsEvents) {
        engine::log::Warning("Analytics is still not ready after {} events: the oldest, {}, is dropped",
                             kMaxHeldAnalyticsEvents, run.held.front().name);
        run.held.pop_front();
    }
    engine::log::Info("Analytics is not ready: {} {} is held until it is", Kind(event), event.name);
    run.held.push_back(std::move(event));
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
