// Sending an analytics event from a flowchart.
#include "analytics/analytics_event_command.h"

#include <array>
#include <vector>

#include <fmt/format.h>

#include "analytics/analytics_outbox.h"
#include "engine/analytics_service.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "flowchart/flowchart.h"
#include "flowchart/variable.h"

namespace game {

// ParameterCount picks the form of the event: 0 sends it bare or with one variable's text, 1 to 5
// sends that many name and value pairs, and any other count sends nothing.
void AnalyticsEvent::OnEnter() {
    flowchart::Flowchart* owner = GetFlowchart();
    engine::AnalyticsService* service = owner ? owner->GetEngine().Service<engine::AnalyticsService>() : nullptr;
    if (ParameterCount == 0) {
        if (variable.Empty()) {
            SendAnalyticsEvent(service, {EventName, {}, false});
        } else if (flowchart::Variable* v = Lookup(variable)) {
            // The parameter is named "Name" whatever the variable's key is: a variable playerName
            // holding Mira goes out as Name = Mira.
            SendAnalyticsEvent(service, {EventName, {{"Name", v->StringValue()}}, false});
        } else {
            // A key that finds no variable drops the whole event and leaves a diagnostic in its
            // place.
            Diagnostic(fmt::format("the text variable '{}' does not exist", variable.key),
                       "declare it in the flowchart or clear \"variable\"");
        }
    } else if (ParameterCount >= 1 && ParameterCount <= 5) {
        // The array's size must match the upper bound of 5 tested above, since the loop indexes it
        // without a check.
        const std::array<std::pair<const std::string*, const std::string*>, 5> pairs{{
            {&Paramter1_Name, &Paramter1_Val},
            {&Paramter2_Name, &Paramter2_Val},
            {&Paramter3_Name, &Paramter3_Val},
            {&Paramter4_Name, &Paramter4_Val},
            {&Paramter5_Name, &Paramter5_Val},
        }};
        // Values always go as text here, whatever they read as.
        std::vector<engine::Parameter> parameters;
        // With a count of 2 only the first two pairs are copied; later ones are ignored even when
        // filled in.
        for (int i = 0; i < ParameterCount; ++i) parameters.emplace_back(*pairs[i].first, *pairs[i].second);
        SendAnalyticsEvent(service, {EventName, std::move(parameters), false});
    }
    // Reached from every branch, so an unsent event does not hold up the flowchart.
    Continue();
}

}  // namespace game
