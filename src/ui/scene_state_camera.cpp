// The camera state commands and the game's fade to a view.
#include "ui/scene_state_camera.h"

#include <cmath>

#include <fmt/format.h>

#include "core/game_manager.h"
#include "engine/game_object.h"
#include "engine/static_state.h"
#include "engine/ui/camera.h"
#include "flowchart/flowchart.h"
#include "flowchart/variable.h"
#include "flowchart/view.h"

namespace game {

namespace {
// Copies the camera's position and zoom to and from flowchart variables, and holds the parallax
// during view fades. The camera commands look their variables up with Resolve, then call Store or
// Restore; the two saving view commands store on arrival, before the inherited arrival handling.
// All fades share one count of holders, and each fade's isParallaxWasEnable records whether it is
// in that count, so its increment is undone once, by ReleaseParallax or by OnDestroy.
constexpr float kStartTolerance = 1e-3f;

// How many fades hold the backgrounds now; tearing the engine down forgets them.
struct HeldFades {
    int count = 0;
    engine::StaticReset reset{[this] { count = 0; }};
};
HeldFades& Held() {
    static HeldFades held;
    return held;
}

engine::Camera* CameraOf(const flowchart::Command& command, const flowchart::ObjectRef& ref) {
    if (auto* camera = ref.Get<engine::Camera>()) return camera;
    const flowchart::Flowchart* flowchart = command.GetFlowchart();
    return flowchart ? engine::Camera::Main(flowchart->GetEngine()) : nullptr;
}

struct Resolved {
    flowchart::Variable *x = nullptr, *y = nullptr, *z = nullptr, *size = nullptr;
    // The size is left out because it is optional: Store and Restore handle the position without
    // it.
    bool Position() const { return x && y && z; }
};
Resolved Resolve(const flowchart::Command& command, const CameraVariables& vars) {
    return {command.Lookup(vars.cameraX), command.Lookup(vars.cameraY), command.Lookup(vars.cameraZ),
            command.Lookup(vars.cameraSize)};
}

// Call only when Position() is true; the three pointers are used unchecked.
std::string PositionText(const Resolved& v) {
    return fmt::format("X: {} Y: {} Z: {}", v.x->ToText(), v.y->ToText(), v.z->ToText());
}

void Store(const Resolved& v, const engine::Camera& camera) {
    if (!v.Position()) return;
    const engine::Vec3 p = camera.Position();
    v.x->SetValue(p.x);
    v.y->SetValue(p.y);
    v.z->SetValue(p.z);
    if (v.size) v.size->SetValue(camera.orthographicSize);
}

void Restore(const Resolved& v, engine::Camera& camera) {
    camera.gameObject().Rect().localPosition = {v.x->FloatValue(), v.y->FloatValue(), v.z->FloatValue()};
    // A size variable holding 0 leaves the camera's present zoom alone, so a chapter that never
    // stored one keeps its view.
    if (v.size && v.size->FloatValue() != 0) camera.orthographicSize = v.size->FloatValue();
}

bool AtStart(const engine::Camera& camera) {
    const engine::Vec3 p = camera.Position();
    // Each axis is compared on its own: x at 0.0005 still counts as the start, x at 0.002 does
    // not.
    return std::fabs(p.x - kCameraStartPosition.x) < kStartTolerance &&
           std::fabs(p.y - kCameraStartPosition.y) < kStartTolerance &&
           std::fabs(p.z - kCameraStartPosition.z) < kStartTolerance;
}
}  // namespace

void SaveOrLoadCameraPosition::OnEnter() {
    const Resolved v = Resolve(*this, *this);
    if (engine::Camera* camera = CameraOf(*this, cameraTransform); camera && v.Position()) {
        if (ifSave)
            Store(v, *camera);
        else
            Restore(v, *camera);
    }
    Continue();
}

std::string SaveOrLoadCameraPosition::GetSummary() const {
    const Resolved v = Resolve(*this, *this);
    return v.Position() ? PositionText(v) : "Error: Variable not selected";
}

void LoadAndSetCameraPosition::OnEnter() {
    const Resolved v = Resolve(*this, *this);
    // A camera at (3, 0, -10) fails AtStart and stays put, whatever the variables hold.
    if (engine::Camera* camera = CameraOf(*this, cameraTransform); camera && v.Position() && AtStart(*camera))
        Restore(v, *camera);
    Continue();
}

std::string LoadAndSetCameraPosition::GetSummary() const {
    const Resolved v = Resolve(*this, *this);
    return v.Position() ? PositionText(v) : "Error: Variables not selected";
}

void MoveToViewAndSave::OnArrived() {
    // Stored before the base handles the arrival, so whatever that sets off finds the new values.
    if (engine::Camera* camera = FindCamera()) Store(Resolve(*this, *this), *camera);
    flowchart::MoveToView::OnArrived();
}

void FadeToViewNew::OnEnter() {
    GameManager* gameManager = GameManager::GameManager_();
    // Without a camera or a view there is no fade and no arrival to let the backgrounds go again.
    const bool fades = FindCamera() && targetView.Get<flowchart::View>() && GetFlowchart();
    // The flag test keeps a command entered again during its own fade from being counted twice.
    if (fades && gameManager && gameManager->ParallaxEnable() && !isParallaxWasEnable) {
        isParallaxWasEnable = true;
        // Counted before the event is raised, so a listener that asks ParallaxHeld already gets
        // true.
        ++Held().count;
        GameManager::onParallaxDisable.Raise(true);
    }
    StartFade();
}

bool FadeToViewNew::ParallaxHeld() { return Held().count > 0; }

// Only gives the count back and raises no event, unlike ReleaseParallax. After a normal arrival
// the flag is already clear, so nothing is subtracted twice.
void FadeToViewNew::OnDestroy() {
    if (!isParallaxWasEnable) return;
    isParallaxWasEnable = false;
    --Held().count;
}

void FadeToViewNew::ReleaseParallax() {
    if (!isParallaxWasEnable) return;
    isParallaxWasEnable = false;
    --Held().count;
    // The player may have switched parallax off during the fade: that choice stands.
    GameManager* gameManager = GameManager::GameManager_();
    if (gameManager && gameManager->ParallaxEnable()) GameManager::onParallaxDisable.Raise(false);
}

void FadeToViewNew::OnArrived() {
    ReleaseParallax();
    flowchart::FadeToView::OnArrived();
}

void FadeToViewAndSave::OnArrived() {
    if (engine::Camera* camera = FindCamera()) Store(Resolve(*this, *this), *camera);
    FadeToViewNew::OnArrived();
}

}  // namespace game
