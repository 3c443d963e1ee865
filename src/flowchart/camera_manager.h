// Owns the story's camera moves and screen fades: panning a camera to a position, rotation and
// size over time, and fading the whole screen to a colour or sprite and back while the camera
// jumps to a view. It decides nothing about when to move.
#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace engine {
class Camera;
class Engine;
class Image;
}  // namespace engine

namespace flowchart {

class View;

class CameraManager : public engine::Cloneable<CameraManager> {
public:
    /// Sorting order of the full-screen fade: over every other canvas.
    static constexpr int kFadeSortingOrder = 10000;

    /// The scene's camera manager; one is made on an object "CameraManager" of the active scene
    /// when there is none.
    static CameraManager& GetOrCreate(engine::Engine& engine);
    static CameraManager* Find(engine::Engine& engine);

    /// What the screen fades to: a sprite, or (with "") a plain rect of `color`.
    void SetScreenFadeTexture(const std::string& sprite, engine::Color color = engine::Color::Black());
    /// Pans the camera to a position, rotation (degrees) and orthographic size over `duration`
    /// seconds (0: at once, and `onArrive` runs before this returns). A new pan cuts an
    /// unfinished one short; its callback then runs at once, so nobody waits for it forever.
    void PanToPosition(engine::Camera& camera, engine::Vec3 position, float rotation, float size, float duration,
                       std::function<void()> onArrive);
    void PanToView(engine::Camera& camera, const View& view, float duration, std::function<void()> onArrive);
    /// Fades the screen out, puts the camera on the view, and fades in again; the two halves
    /// share `duration`. Without `fadeOut` the screen covers at once and the fade in takes all
    /// of it. `onArrive` runs when the screen is clear again.
    void FadeToView(engine::Camera& camera, const View& view, float duration, bool fadeOut,
                    std::function<void()> onArrive);
    /// Fades the screen cover to `alpha` (1: covered) over `duration`, then calls `onComplete`.
    /// A new fade cuts an unfinished one short as a new pan does.
    void Fade(float alpha, float duration, std::function<void()> onComplete);

    /// The full-screen image the screen fades with.
    engine::Image* FadeImage() const { return fadeImage_.Get(); }
    bool IsPanning() const { return panning_; }

    CameraManager() = default;
    /// A copy makes its own screen cover.
    CameraManager(const CameraManager& other) : engine::Cloneable<CameraManager>(other) {}
    std::string TypeName() const override { return "CameraManager"; }

protected:
    void Awake() override;

private:
    void EnsureFadeImage();
    void EndPan();
    void EndFade();
    static void PlaceCamera(engine::Camera& camera, engine::Vec3 position, float rotation, float size);

    engine::Weak<engine::Image> fadeImage_;
    engine::Tween panTween_;
    engine::Tween fadeTween_;
    std::function<void()> panDone_;
    std::function<void()> fadeDone_;
    bool panning_ = false;
};

}  // namespace flowchart
