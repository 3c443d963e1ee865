#include "flowchart/save_history.h"

#include "engine/static_state.h"

namespace flowchart {

SaveHistory& SaveHistory::Instance() {
    static SaveHistory history;
    static engine::StaticReset reset([] { history.Clear(); });
    return history;
}

void SaveHistory::Add(SavePointData savePoint) {
    savePoints_.push_back(std::move(savePoint));
    // A copy: a listener may add to the history while it is told.
    const SavePointData added = savePoints_.back();
    onSavePointAdded.Raise(added);
}

}  // namespace flowchart
