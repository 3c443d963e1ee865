// Loading book variables.
#include "core/load_book_variables.h"

#include "core/save_book_variables.h"
#include "engine/engine.h"
#include "flowchart/flowchart.h"

namespace game {

// Restores story variables from the book save, reading into a local first, so a missing flowchart,
// a refused name or a failed read leaves bookFlowchart and the variables untouched before
// Continue() runs.
void LoadBookVariables::OnEnter() {
    if (::flowchart::Flowchart* target = BookVariablesFlowchart(*this, flowchart)) {
        if (auto file = BookSavePath(target->GetEngine().DataFolder(), saveFileName)) {
            BookFlowchartData read;
            if (ReadBookSave(*file, read) == BookSaveRead::Read) {
                bookFlowchart = std::move(read);
                BookFlowchartData::OverwriteInFlowchart(*target, bookFlowchart);
            }
        }
    }
    Continue();
}

}  // namespace game
