// Owns fading the screen to a view from a flowchart.
#include "flowchart/fade_to_view.h"

#include "engine/ui/camera.h"
#include "flowchart/camera_manager.h"
#include "flowchart/flowchart.h"
#include "flowchart/view.h"

namespace flowchart {

engine::Camera* FadeToView::FindCamera() const {
    if (auto* camera = targetCamera.Get<engine::Camera>()) return camera;
    const Flowchart* flowchart = GetFlowchart();
    return flowchart ? engine::Camera::Main(flowchart->GetEngine()) : nullptr;
}

void FadeToView::OnEnter() { StartFade(); }

// Without a camera, a view or a flowchart there is nothing to fade, so the command continues at
// once rather than leaving its block waiting.
void FadeToView::StartFade() {
    engine::Camera* camera = FindCamera();
    View* view = targetView.Get<View>();
    Flowchart* flowchart = GetFlowchart();
    if (!camera || !view || !flowchart) {
        Continue();
        return;
    }
    continueArrival_ = ContinueCallback();
    CameraManager& cameras = CameraManager::GetOrCreate(flowchart->GetEngine());
    cameras.SetScreenFadeTexture(fadeTexture, fadeColor);
    // The fade may outlast this command, so the callback holds a weak reference and does nothing
    // once the command is gone.
    engine::Weak<FadeToView> self = this;
    const bool wait = waitUntilFinished;
    cameras.FadeToView(*camera, *view, duration, fadeOut, [self] {
        if (FadeToView* command = self.Get()) command->OnArrived();
    });
    if (!wait) Continue();
}

// Without `waitUntilFinished` the block has already moved on in `StartFade`, so the arrival must
// not continue it a second time.
void FadeToView::OnArrived() {
    if (waitUntilFinished && continueArrival_) continueArrival_();
}

}  // namespace flowchart
