// Owns panning a camera to a view from a flowchart.
#include "flowchart/move_to_view.h"

#include "engine/ui/camera.h"
#include "flowchart/camera_manager.h"
#include "flowchart/flowchart.h"
#include "flowchart/view.h"

namespace flowchart {

// Yields null only when targetCamera gives no camera and either there is no flowchart to reach the
// engine through or Main finds none.
engine::Camera* MoveToView::FindCamera() const {
    if (auto* camera = targetCamera.Get<engine::Camera>()) return camera;
    const Flowchart* flowchart = GetFlowchart();
    return flowchart ? engine::Camera::Main(flowchart->GetEngine()) : nullptr;
}

void MoveToView::OnEnter() {
    engine::Camera* camera = FindCamera();
    View* view = targetView.Get<View>();
    Flowchart* flowchart = GetFlowchart();
    if (!camera || !view || !flowchart) {
        Continue();
        return;
    }
    // Stored before PanToView gets the callback, so OnArrived finds it even if the arrival is
    // reported from inside that call.
    continueArrival_ = ContinueCallback();
    engine::Weak<MoveToView> self = this;
    const bool wait = waitUntilFinished;
    // The callback holds the command weakly: once the command is destroyed, an arrival does
    // nothing.
    CameraManager::GetOrCreate(flowchart->GetEngine()).PanToView(*camera, *view, duration, [self] {
        if (MoveToView* command = self.Get()) command->OnArrived();
    });
    if (!wait) Continue();
}

void MoveToView::OnArrived() {
    if (waitUntilFinished && continueArrival_) continueArrival_();
}

}  // namespace flowchart
