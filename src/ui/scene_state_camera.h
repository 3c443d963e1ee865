// The commands that keep the camera's position and zoom in flowchart variables (recorded by the
// chapter's save points) and put the camera back when a chapter is resumed, and the game's
// version of the fade to a view, which holds the background parallax still while it fades.
#pragma once

#include <string>
#include <tuple>

#include "engine/json_record.h"
#include "engine/math.h"
#include "flowchart/command.h"
#include "flowchart/fade_to_view.h"
#include "flowchart/move_to_view.h"
#include "flowchart/object_ref.h"
#include "flowchart/references.h"

namespace engine {
class Camera;
}

namespace game {

/// Where a chapter's camera stands before any command moved it.
inline constexpr engine::Vec3 kCameraStartPosition{0, 0, -10};

/// The four variables the camera commands share.
struct CameraVariables {
    flowchart::FloatVariableRef cameraX, cameraY, cameraZ, cameraSize;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("cameraX", &CameraVariables::cameraX),
                          engine::Field("cameraY", &CameraVariables::cameraY),
                          engine::Field("cameraZ", &CameraVariables::cameraZ),
                          engine::Field("cameraSize", &CameraVariables::cameraSize)};
    }
};

class SaveOrLoadCameraPosition : public flowchart::Command, public CameraVariables {
public:
    flowchart::ObjectRef cameraTransform;  // none: the main camera
    bool ifSave = true;                    // true: store the camera; false: put it back

    static constexpr auto Fields() {
        using C = SaveOrLoadCameraPosition;
        return std::tuple_cat(CameraVariables::Fields(),
                              std::tuple{engine::Field("cameraTransform", &C::cameraTransform),
                                         engine::Field("ifSave", &C::ifSave)});
    }
    std::string_view TypeName() const override { return "SaveOrLoadCameraPosition"; }
    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {253 / 255.f, 253 / 255.f, 150 / 255.f, 1}; }
};

class LoadAndSetCameraPosition : public flowchart::Command, public CameraVariables {
public:
    flowchart::ObjectRef cameraTransform;  // none: the main camera

    static constexpr auto Fields() {
        return std::tuple_cat(CameraVariables::Fields(),
                              std::tuple{engine::Field("cameraTransform", &LoadAndSetCameraPosition::cameraTransform)});
    }
    std::string_view TypeName() const override { return "LoadAndSetCameraPosition"; }
    /// Puts a camera that still stands at its start back where the variables say; a camera that
    /// a command already moved in this scene is left alone.
    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {253 / 255.f, 253 / 255.f, 150 / 255.f, 1}; }
};

class MoveToViewAndSave : public flowchart::MoveToView, public CameraVariables {
public:
    static constexpr auto Fields() { return std::tuple_cat(flowchart::MoveToView::Fields(), CameraVariables::Fields()); }
    std::string_view TypeName() const override { return "MoveToViewAndSave"; }

protected:
    void OnArrived() override;
};

/// The fade to a view as the game runs it: backgrounds hold still while the screen fades. The
/// player's parallax setting itself is never written, so leaving a chapter mid-fade cannot save
/// it switched off.
class FadeToViewNew : public flowchart::FadeToView {
public:
    bool isParallaxWasEnable = false;
    /// True while any fade holds the backgrounds: a background that starts meanwhile holds still too.
    static bool ParallaxHeld();
    std::string_view TypeName() const override { return "FadeToView"; }
    void OnEnter() override;
    /// A fade that never arrives (its scene closed) lets go of the backgrounds.
    void OnDestroy() override;

protected:
    void OnArrived() override;
    void ReleaseParallax();
};

class FadeToViewAndSave : public FadeToViewNew, public CameraVariables {
public:
    static constexpr auto Fields() { return std::tuple_cat(flowchart::FadeToView::Fields(), CameraVariables::Fields()); }
    std::string_view TypeName() const override { return "FadeToViewAndSave"; }

protected:
    void OnArrived() override;
};

}  // namespace game
