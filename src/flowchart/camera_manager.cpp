// Owns the camera manager's pans (tweens of the camera object and its size) and its screen cover.
#include "flowchart/camera_manager.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "flowchart/view.h"

namespace flowchart {

CameraManager& CameraManager::GetOrCreate(engine::Engine& engine) {
    if (auto* found = Find(engine)) return *found;
    engine::Scene* scene = engine.Scenes().ActiveScene();
    // With no active scene the object goes into the persistent one, so the caller gets a manager
    // either way.
    engine::GameObject& object = scene ? scene->CreateObject("CameraManager")
                                       : engine.Scenes().Persistent().CreateObject("CameraManager");
    return object.AddComponent<CameraManager>();
}

CameraManager* CameraManager::Find(engine::Engine& engine) { return engine.FindObjectOfType<CameraManager>(); }

void CameraManager::Awake() { EnsureFadeImage(); }

// Does nothing while the cover exists. Fade and SetScreenFadeTexture call it too, so both can be
// used before Awake has run.
void CameraManager::EnsureFadeImage() {
    if (fadeImage_) return;
    engine::GameObject& cover = gameObject().CreateChild("ScreenFade");
    auto& canvas = cover.AddComponent<engine::Canvas>();
    canvas.sortingOrder = kFadeSortingOrder;
    auto& image = cover.AddComponent<engine::Image>();
    image.color = engine::Color::Black();
    image.color.a = 0;
    // The cover lies over the other canvases even while transparent; as a raycast target it would
    // take the taps meant for them.
    image.raycastTarget = false;
    fadeImage_ = &image;
}

void CameraManager::SetScreenFadeTexture(const std::string& sprite, engine::Color color) {
    EnsureFadeImage();
    engine::Image* image = fadeImage_.Get();
    // The alpha is the current state of the fade, so it outlives the change of look: at 0.5, a new
    // colour with alpha 1 still shows at 0.5.
    const float alpha = image->color.a;
    image->sprite = sprite;
    // A sprite is tinted white to keep its own colours; `color` counts only without one.
    image->color = sprite.empty() ? color : engine::Color::White();
    image->color.a = alpha;
}

void CameraManager::PlaceCamera(engine::Camera& camera, engine::Vec3 position, float rotation, float size) {
    auto& rect = camera.gameObject().Rect();
    rect.localPosition = position;
    rect.localRotation = rotation;
    camera.orthographicSize = size;
}

void CameraManager::PanToPosition(engine::Camera& camera, engine::Vec3 position, float rotation, float size,
                                  float duration, std::function<void()> onArrive) {
    // Comes before anything is stored, because it calls the old pan's callback and clears the
    // members the new pan is about to fill.
    EndPan();
    if (duration <= 0) {
        PlaceCamera(camera, position, rotation, size);
        if (onArrive) onArrive();
        return;
    }
    // Held weakly because the camera may be destroyed before the tween's last step.
    engine::Weak<engine::Camera> target = &camera;
    auto& rect = camera.gameObject().Rect();
    // Each step is worked out from these fixed start values, not from the camera's current ones: a
    // size going from 5 to 10 is 7.5 at t = 0.5.
    const engine::Vec3 fromPosition = rect.localPosition;
    const float fromRotation = rect.localRotation;
    const float fromSize = camera.orthographicSize;
    panning_ = true;
    // One tween drives position, rotation and size together, so they arrive on the same step.
    panTween_ = engine::Value(camera.gameObject(), 0, 1, duration, engine::Ease::InOutQuad,
                              [=](float t) {
                                  if (engine::Camera* cam = target.Get())
                                      PlaceCamera(*cam, engine::Lerp(fromPosition, position, t),
                                                  engine::Lerp(fromRotation, rotation, t),
                                                  engine::Lerp(fromSize, size, t));
                              });
    // Kept in a member and not in the tween's own callback, so that EndPan can still reach it when
    // the pan is cut short.
    panDone_ = std::move(onArrive);
    panTween_.OnComplete([this] {
        // The flag and panDone_ are cleared before the call, since `done` may start another pan,
        // which sets both again.
        panning_ = false;
        auto done = std::move(panDone_);
        panDone_ = nullptr;
        if (done) done();
    });
}

// A command may wait for a pan or fade that is cut short: it is told the move has ended.
void CameraManager::EndPan() {
    // Taken out first and called last: the callback then finds no pan under way and may begin one.
    // The explicit nullptr is needed because a moved-from std::function has no guaranteed value.
    auto done = std::move(panDone_);
    panDone_ = nullptr;
    panTween_.Kill();
    panning_ = false;
    if (done) done();
}

// The counterpart of EndPan for the cover, with the same order of steps; fades have no flag to
// clear.
void CameraManager::EndFade() {
    auto done = std::move(fadeDone_);
    fadeDone_ = nullptr;
    fadeTween_.Kill();
    if (done) done();
}

void CameraManager::PanToView(engine::Camera& camera, const View& view, float duration, std::function<void()> onArrive) {
    PanToPosition(camera, view.Position(), view.Rotation(), view.viewSize, duration, std::move(onArrive));
}

void CameraManager::Fade(float alpha, float duration, std::function<void()> onComplete) {
    EnsureFadeImage();
    // Needed for an immediate fade as well, or the earlier tween would go on changing the alpha
    // set below.
    EndFade();
    engine::Image* image = fadeImage_.Get();
    if (duration <= 0) {
        image->color.a = alpha;
        if (onComplete) onComplete();
        return;
    }
    fadeTween_ = engine::Fade(image->gameObject(), alpha, duration, engine::Ease::Linear);
    fadeDone_ = std::move(onComplete);
    fadeTween_.OnComplete([this] {
        auto done = std::move(fadeDone_);
        fadeDone_ = nullptr;
        if (done) done();
    });
}

void CameraManager::FadeToView(engine::Camera& camera, const View& view, float duration, bool fadeOut,
                               std::function<void()> onArrive) {
    // For a duration of 2, fading out gives 1 and 1; otherwise it gives 0 and 2, and the zero
    // makes the first Fade run its callback before it returns.
    const float outDuration = fadeOut ? duration / 2 : 0;
    const float inDuration = fadeOut ? duration / 2 : duration;
    engine::Weak<engine::Camera> target = &camera;
    // Copied now because the callback may run after the caller's view is gone.
    const engine::Vec3 position = view.Position();
    const float rotation = view.Rotation();
    const float size = view.viewSize;
    Fade(1, outDuration, [this, target, position, rotation, size, inDuration, done = std::move(onArrive)]() mutable {
        // A pan still running would pull the camera off the view again.
        EndPan();
        if (engine::Camera* cam = target.Get()) PlaceCamera(*cam, position, rotation, size);
        // Runs even if the camera is gone, so the screen clears and `done` is still called.
        // fadeDone_ was emptied before this callback began, so the EndFade inside does not call it
        // a second time.
        Fade(0, inDuration, std::move(done));
    });
}

}  // namespace flowchart
