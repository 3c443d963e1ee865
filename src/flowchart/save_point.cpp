/*
 * Records a save when the story reaches the command, and only lets the block go on when a restore
 * lands on it.
 */
#include "flowchart/save_point.h"

#include <utility>

#include "flowchart/block.h"
#include "flowchart/event_handler.h"
#include "flowchart/flowchart.h"
#include "flowchart/save_history.h"
#include "flowchart/save_point_data.h"

namespace flowchart {

std::string SavePoint::Key() const {
    if (!savePointKey.empty()) return savePointKey;
    return ParentBlock() ? ParentBlock()->Name() : std::string();
}

void SavePoint::OnEnter() {
    // The flag is cleared as it is read, so a later loop back to this command records again.
    if (std::exchange(resuming_, false)) {
        Continue();
        return;
    }
    Execute();
}

void SavePoint::Execute() {
    // Added first, so the handlers told next find it in the history.
    AddToHistory();
    if (fireEvent) FireSavePointEvent();
    Continue();
}

void SavePoint::AddToHistory() {
    if (!GetFlowchart()) return;
    SaveHistory::Instance().Add(CaptureSavePoint(*this));
}

void SavePoint::FireSavePointEvent() {
    if (Flowchart* flowchart = GetFlowchart()) SavePointLoaded::NotifyEventHandlers(flowchart->GetEngine(), Key());
}

std::string SavePoint::GetSummary() const { return isStartPoint ? Key() + " (start point)" : Key(); }

}  // namespace flowchart
