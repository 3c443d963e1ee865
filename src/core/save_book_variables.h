// The command that copies chosen story variables into the book save file, merged with what the
// file already holds, so that later chapters can read what this one decided.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/book_flowchart_data.h"
#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/object_ref.h"

namespace flowchart {
class Flowchart;
}

namespace game {

class SaveBookVariables : public flowchart::Command {
public:
    std::string saveFileName;                     // the book save's name inside "/BookSaves"
    flowchart::ObjectRef flowchart;               // the flowchart's object; empty: this command's own
    std::vector<std::string> variableKeysToSave;  // keys of the variables to save
    BookFlowchartData bookFlowchart;              // the record last written

    static constexpr auto Fields() {
        using C = SaveBookVariables;
        return std::tuple{engine::Field("saveFileName", &C::saveFileName), engine::Field("flowchart", &C::flowchart),
                          engine::Field("variableKeysToSave", &C::variableKeysToSave)};
    }

    std::string_view TypeName() const override { return "SaveBookVariables"; }
    /// Merges, writes the file atomically (creating "/BookSaves" when the book restart removed
    /// it) and continues; a refused name or a failed write is logged and the story goes on.
    void OnEnter() override;
    std::string GetSummary() const override { return "Save Book Vars"; }
    engine::Color GetButtonColor() const override { return {242 / 255.f, 209 / 255.f, 176 / 255.f, 1}; }
};

/// The flowchart a book variable command works on: the referenced one, else the command's own.
flowchart::Flowchart* BookVariablesFlowchart(const flowchart::Command& command, const flowchart::ObjectRef& ref);

}  // namespace game
