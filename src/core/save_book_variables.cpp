// Saving book variables.
#include "core/save_book_variables.h"

#include "engine/engine.h"
#include "flowchart/flowchart.h"

namespace game {

flowchart::Flowchart* BookVariablesFlowchart(const flowchart::Command& command, const flowchart::ObjectRef& ref) {
    if (ref.Empty()) return command.GetFlowchart();
    if (auto* target = ref.Get<flowchart::Flowchart>()) return target;
    command.Diagnostic("the flowchart '" + ref.name + "' is not in the scene",
                       "set \"flowchart\" to the name of the chapter flowchart's object, or leave it empty");
    return nullptr;
}

void SaveBookVariables::OnEnter() {
    if (::flowchart::Flowchart* source = BookVariablesFlowchart(*this, flowchart)) {
        bookFlowchart = BookFlowchartData::Save(saveFileName, variableKeysToSave, *source);
        if (auto file = BookSavePath(source->GetEngine().DataFolder(), saveFileName))
            WriteBookSave(*file, bookFlowchart);
    }
    Continue();
}

}  // namespace game
