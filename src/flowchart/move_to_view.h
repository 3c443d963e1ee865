// Owns the MoveToView command: pans a camera to a view through the camera manager. A game's
// version derives from it and adds to the arrival step.
#pragma once

#include <functional>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/object_ref.h"

namespace engine {
class Camera;
}

namespace flowchart {

class View;

class MoveToView : public Command {
public:
    float duration = 1;
    ObjectRef targetView;
    bool waitUntilFinished = true;
    ObjectRef targetCamera;  // none: the main camera

    static constexpr auto Fields() {
        return std::tuple{engine::Field("duration", &MoveToView::duration),
                          engine::Field("targetView", &MoveToView::targetView),
                          engine::Field("waitUntilFinished", &MoveToView::waitUntilFinished),
                          engine::Field("targetCamera", &MoveToView::targetCamera)};
    }

    std::string_view TypeName() const override { return "MoveToView"; }
    /// Pans when both camera and view are there (else goes on at once); goes on when the pan
    /// arrives, or at once when not waiting.
    void OnEnter() override;
    std::string GetSummary() const override { return targetView.Empty() ? "Error: No view selected" : targetView.name; }
    engine::Color GetButtonColor() const override { return {0.85f, 0.95f, 0.85f, 1}; }

protected:
    /// The command's camera, else the main camera.
    engine::Camera* FindCamera() const;
    /// The pan has arrived: goes on when the command waits.
    virtual void OnArrived();

private:
    std::function<void()> continueArrival_;
};

}  // namespace flowchart
