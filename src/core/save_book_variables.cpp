// Saving book variables.
#include "core/save_book_variables.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/log.h"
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
    ::flowchart::Flowchart* source = BookVariablesFlowchart(*this, flowchart);
    std::optional<std::filesystem::path> file;
    if (source) file = BookSavePath(source->GetEngine().DataFolder(), saveFileName);
    if (file) {
        BookFlowchartData data;
        if (ReadBookSave(*file, data) == BookSaveRead::Stuck) {
            // The damaged file is the only copy of what it held; writing now would destroy it.
            engine::log::Error(fmt::format("{}: book save \"{}\" not written: its damaged file could not be set aside",
                                           Describe(), saveFileName));
        } else {
            BookFlowchartData::MergeFlowchartVariables(data, variableKeysToSave, *source);
            bookFlowchart = std::move(data);
            WriteBookSave(*file, bookFlowchart);
        }
    }
    Continue();
}

}  // namespace game
