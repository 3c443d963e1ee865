// The command that copies every value of a book save file back into the story variables of the
// same key, so that a chapter starts from what the earlier chapters decided.
#pragma once

#include <string>
#include <tuple>

#include "core/book_flowchart_data.h"
#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/object_ref.h"

namespace game {

class LoadBookVariables : public flowchart::Command {
public:
    std::string saveFileName;        // the book save's name inside "/BookSaves"
    flowchart::ObjectRef flowchart;  // the flowchart's object; empty: this command's own
    BookFlowchartData bookFlowchart;  // the record last read

    static constexpr auto Fields() {
        using C = LoadBookVariables;
        return std::tuple{engine::Field("saveFileName", &C::saveFileName), engine::Field("flowchart", &C::flowchart)};
    }

    std::string_view TypeName() const override { return "LoadBookVariables"; }
    /// Without a file (none saved yet, or a damaged one set aside) nothing changes; the story
    /// always goes on.
    void OnEnter() override;
    // Carries the summary of the save command: authors know the pair by it.
    std::string GetSummary() const override { return "Save Book Vars"; }
    engine::Color GetButtonColor() const override { return {242 / 255.f, 209 / 255.f, 176 / 255.f, 1}; }
};

}  // namespace game
