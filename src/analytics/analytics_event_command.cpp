// Sending an analytics event from a flowchart.
#include "analytics/analytics_event_command.h"

#include <array>
#include <vector>

#include <fmt/format.h>

#include "analytics/analytics_manager.h"
#include "engine/analytics_service.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "flowchart/flowchart.h"
#include "flowchart/variable.h"

namespace game {

void AnalyticsEvent::OnEnter() {
    flowchart::Flowchart* owner = GetFlowchart();
    engine::AnalyticsService* service = owner ? owner->GetEngine().Service<engine::AnalyticsService>() : nullptr;
    if (!AnalyticsManager::analyticsInitialized() || !service) {
        engine::log::Info(fmt::format("Analytics event {} not sent: analytics is not ready", EventName));
    } else if (ParameterCount == 0) {
        if (variable.Empty()) {
            service->LogEvent(EventName);
        } else if (flowchart::Variable* v = Lookup(variable)) {
            service->LogEvent(EventName, "Name", v->StringValue());
        } else {
            Diagnostic(fmt::format("the text variable '{}' does not exist", variable.key),
                       "declare it in the flowchart or clear \"variable\"");
        }
    } else if (ParameterCount >= 1 && ParameterCount <= 5) {
        const std::array<std::pair<const std::string*, const std::string*>, 5> pairs{{
            {&Paramter1_Name, &Paramter1_Val},
            {&Paramter2_Name, &Paramter2_Val},
            {&Paramter3_Name, &Paramter3_Val},
            {&Paramter4_Name, &Paramter4_Val},
            {&Paramter5_Name, &Paramter5_Val},
        }};
        std::vector<engine::Parameter> parameters;
        for (int i = 0; i < ParameterCount; ++i) parameters.emplace_back(*pairs[i].first, *pairs[i].second);
        service->LogEvent(EventName, parameters);
    }
    Continue();
}

}  // namespace game
