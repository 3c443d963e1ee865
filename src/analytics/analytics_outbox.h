// Keeps analytics events in the order they were raised on their way to the service: held in
// memory while the service is still starting, sent in order once it is ready, dropped once it has
// failed for the run. Main thread only; it never sends ahead of an event it holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analytics_service.h"

namespace game {

/// How many events are held at most before the service is ready; past it the oldest is dropped.
inline constexpr std::size_t kMaxHeldAnalyticsEvents = 256;

/// One event as the service records it. A screen event has no parameters and its own log words.
struct AnalyticsOutgoingEvent {
    std::string name;
    std::vector<engine::Parameter> parameters;
    bool screen = false;
};

/// Sends `event` through `service` once analytics is ready (after every event still held), holds
/// it while the service is starting, and drops it with a line once analytics is off for the run.
void SendAnalyticsEvent(engine::AnalyticsService* service, AnalyticsOutgoingEvent event);
/// The same for an event the caller keeps: copied only when it has to be held.
void SendAnalyticsEvent(engine::AnalyticsService* service, std::string_view name,
                        const std::vector<engine::Parameter>& parameters, bool screen);

/// The same for an event whose whole line the caller built (engine::AppendEventLineStart and
/// the rest): true when it went to the service (sent or, with a line, not sent); false, doing
/// nothing, when it cannot go at once (analytics not ready yet or off, events held before it, no
/// service): the caller then sends it with its parameters.
bool SendAnalyticsEventLine(engine::AnalyticsService* service, std::string_view name, std::string_view line);

/// Sends every held event, oldest first. Called by the analytics manager when the service is ready.
void SendHeldAnalyticsEvents(engine::AnalyticsService* service);

/// The service will not start in this run: the held events are dropped with one line, and so is
/// every later event.
void DropHeldAnalyticsEvents(std::string_view reason);

/// Events waiting for the service, for tests.
std::size_t HeldAnalyticsEventCount();

}  // namespace game
