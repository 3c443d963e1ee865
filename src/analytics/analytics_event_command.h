// The flowchart command that sends an analytics event straight from content: an event name with
// up to five text parameters, or with the value of a text variable. It never stops the story.
#pragma once

#include <string>
#include <tuple>
#include <utility>

#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/references.h"

namespace game {

/// The parameter count chosen in the editor; the command reads ParameterCount instead.
enum class AnalyticsEventType { Parameter1 = 0, Parameter2 = 1, Parameter3 = 2, Parameter4 = 3, Parameter5 = 4 };

class AnalyticsEvent : public flowchart::Command {
public:
    std::string EventName;
    flowchart::StringVariableRef variable;  // sent as the parameter "Name" when ParameterCount is 0
    AnalyticsEventType SelectParameterCount = AnalyticsEventType::Parameter1;  // editor only
    std::string Paramter1_Name, Paramter1_Val;
    std::string Paramter2_Name, Paramter2_Val;
    std::string Paramter3_Name, Paramter3_Val;
    std::string Paramter4_Name, Paramter4_Val;
    std::string Paramter5_Name, Paramter5_Val;
    bool AddVariable = false;  // editor only
    int ParameterCount = 2;    // 0 to 5; any other count sends nothing

    static constexpr auto Fields() {
        using C = AnalyticsEvent;
        return std::tuple{engine::Field("EventName", &C::EventName),
                          engine::Field("variable", &C::variable),
                          engine::Field("SelectParameterCount", &C::SelectParameterCount),
                          engine::Field("Paramter1_Name", &C::Paramter1_Name),
                          engine::Field("Paramter1_Val", &C::Paramter1_Val),
                          engine::Field("Paramter2_Name", &C::Paramter2_Name),
                          engine::Field("Paramter2_Val", &C::Paramter2_Val),
                          engine::Field("Paramter3_Name", &C::Paramter3_Name),
                          engine::Field("Paramter3_Val", &C::Paramter3_Val),
                          engine::Field("Paramter4_Name", &C::Paramter4_Name),
                          engine::Field("Paramter4_Val", &C::Paramter4_Val),
                          engine::Field("Paramter5_Name", &C::Paramter5_Name),
                          engine::Field("Paramter5_Val", &C::Paramter5_Val),
                          engine::Field("AddVariable", &C::AddVariable),
                          engine::Field("ParameterCount", &C::ParameterCount)};
    }

    std::string_view TypeName() const override { return "AnalyticsEvent"; }
    /// Sends the event when the analytics service is ready (values always as text), then continues.
    void OnEnter() override;
    std::string GetSummary() const override { return EventName; }
    engine::Color GetButtonColor() const override { return {120 / 255.f, 83 / 255.f, 214 / 255.f, 1}; }
};

}  // namespace game

template <>
struct engine::json::EnumNames<game::AnalyticsEventType> {
    static constexpr std::pair<game::AnalyticsEventType, std::string_view> values[] = {
        {game::AnalyticsEventType::Parameter1, "Parameter1"}, {game::AnalyticsEventType::Parameter2, "Parameter2"},
        {game::AnalyticsEventType::Parameter3, "Parameter3"}, {game::AnalyticsEventType::Parameter4, "Parameter4"},
        {game::AnalyticsEventType::Parameter5, "Parameter5"},
    };
};
