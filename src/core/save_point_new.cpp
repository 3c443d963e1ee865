// The game's save point.
#include "core/save_point_new.h"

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
    const GameManager* gameManager = GameManager::GameManager_();
    if (gameManager && gameManager->_isOptimizedBuild()) flowchart::SaveHistory::Instance().Clear();
    // The reader's history goes with the save, so a resumed chapter shows the lines before it.
    if (flowchart::Flowchart* owner = GetFlowchart()) {
        auto data = flowchart::CaptureSavePoint(*this);
        if (auto* history = owner->GetEngine().FindObjectOfType<DialogueHistory>()) data.history = history->ToSaved();
        flowchart::SaveHistory::Instance().Add(std::move(data));
    }
    if (fireEvent) FireSavePointEvent();
    Continue();
}

}  // namespace game
