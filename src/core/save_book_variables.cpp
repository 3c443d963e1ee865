// Saving book variables.
#include "core/save_book_variables.h"

#include "engine/engine.h"
#include "flowchart/flowchart.h"

namespace game {

// Picks the flowchart to read from, merges the chosen variables into the book save's record and
// writes it. A reference that finds no flowchart gives a diagnostic and null, which OnEnter takes
// as nothing to save.
flowchart::Flowchart* BookVariablesFlowchart(const flowchart::Command& command, const flowchart::ObjectRef& ref) {
    if (ref.Empty()) return command.GetFlowchart();
    if (auto* target = ref.Get<flowchart::Flowchart>()) return target;
    command.Diagnostic("the flowchart '" + ref.name + "' is not in the scene",
                       "set \"flowchart\" to the name of the chapter flowchart's object, or leave it empty");
    return nullptr;
}

void SaveBookVariables::OnEnter() {
    ::flowchart::Flowchart* source = BookVariablesFlowchart(*this, flowchart);
    // A refused name is reported once, here, and saves nothing.
    if (source && BookSavePath(source->GetEngine().DataFolder(), saveFileName)) {
        // The merged record is stored before the write, so it is in bookFlowchart whatever the
        // write's outcome.
        bookFlowchart = BookFlowchartData::Save(saveFileName, variableKeysToSave, *source);
        WriteBookSave(*BookSavePath(source->GetEngine().DataFolder(), saveFileName), bookFlowchart);
    }
    Continue();
}

}  // namespace game
