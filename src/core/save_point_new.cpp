// The game's save point.
#include "core/save_point_new.h"

#include <optional>

#include "core/game_manager.h"
#include "engine/engine.h"
#include "flowchart/flowchart.h"
#include "flowchart/save_history.h"
#include "flowchart/view.h"
#include "story/dialogue_history.h"

namespace game {

void SavePointNew::Execute() {
    if (flowchart::Flowchart* owner = GetFlowchart()) {
        // The camera commands restore a camera from these variables when the save is loaded.
        if (const auto* view = targetView.Get<flowchart::View>()) {
            const engine::Vec3 position = view->Position();
            owner->SetFloatVariable("CameraX", position.x);
            owner->SetFloatVariable("CameraY", position.y);
            owner->SetFloatVariable("CameraZ", -10.0f);
            owner->SetFloatVariable("CameraSize", view->viewSize);
        }
    }
    // Captured before the history is emptied: the save keeps the save points reached before it,
    // where a resume falls back to if a content update removes this one.
    auto& saves = flowchart::SaveHistory::Instance();
    std::optional<flowchart::SavePointData> data;
    if (GetFlowchart()) data = flowchart::CaptureSavePoint(*this, saves.LatestSavePoint());
    const GameManager* gameManager = GameManager::GameManager_();
    if (gameManager && gameManager->_isOptimizedBuild()) saves.Clear();
    // The reader's history goes with the save, so a resumed chapter shows the lines before it.
    if (flowchart::Flowchart* owner = GetFlowchart(); owner && data) {
        if (auto* history = owner->GetEngine().FindObjectOfType<DialogueHistory>()) data->history = history->ToSaved();
        saves.Add(std::move(*data));
    }
    if (fireEvent) FireSavePointEvent();
    Continue();
}

}  // namespace game
