// The chapter scene's camera, views and world backgrounds.
#include "content/chapter_camera.h"

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/sprite_renderer.h"
#include "flowchart/view.h"
#include "ui/scene_state_camera.h"
#include "ui/scene_state_parallax.h"

namespace game {
namespace {

constexpr const char* kBackgroundsObject = "Backgrounds";
constexpr const char* kBackdropObject = "Backdrop";
constexpr const char* kBackgroundPrefix = "story_bg_";
constexpr float kCanvasTallArt = 1920;  // pixels: the height of art drawn for the whole canvas
const engine::Color kNoBackdrop{0.08f, 0.08f, 0.12f, 1};

// Pixels per world unit that make the art exactly as tall as the starting view.
float PixelsPerUnit(engine::Engine& engine, const std::string& sprite) {
    float height = kCanvasTallArt;
    if (const auto* library = engine.Service<engine::SpriteLibrary>()) {
        const engine::Vec2 native = library->NativeSize(sprite);
        if (native.y > 0) height = native.y;
    }
    return height / (2 * kChapterCameraSize);
}

void StandInTheWorld(engine::GameObject& object, engine::Image& image, engine::GameObject& world) {
    const std::string sprite = image.sprite;
    object.SetParent(&world);
    object.Rect().localPosition = {0, 0, 0};
    object.Rect().localScale = {kBackgroundOverscan, kBackgroundOverscan, 1};
    image.SetEnabled(false);  // out of its canvas the image would draw nothing anyway
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.pixelsPerUnit = PixelsPerUnit(object.GetEngine(), sprite);
    object.AddComponent<Parallax>().backgroundSprite = &renderer;
}

}  // namespace

void BuildChapterCamera(engine::Scene& scene) {
    auto& cameraObject = scene.CreateObject(kChapterCameraObject);
    cameraObject.Rect().localPosition = kCameraStartPosition;
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = kChapterCameraSize;
    camera.backgroundColor = kNoBackdrop;

    auto& views = scene.CreateObject(kChapterViewsObject);
    for (const ChapterView& framing : kChapterViews) {
        auto& object = views.CreateChild(framing.name);
        object.Rect().localPosition = framing.position;
        auto& view = object.AddComponent<flowchart::View>();
        view.viewSize = framing.size;
        view.primaryAspectRatio = {9, 16};
        view.secondaryAspectRatio = {9, 19.5f};
    }

    auto& world = scene.CreateObject(kChapterWorldObject);
    engine::GameObject* backgrounds = scene.FindDeep(kBackgroundsObject);
    if (!backgrounds || !backgrounds->GetComponent<engine::Canvas>()) return;
    std::vector<engine::GameObject*> children;
    for (const auto& child : backgrounds->Children()) children.push_back(child.get());
    for (engine::GameObject* child : children) {
        engine::Image* image = child->GetComponent<engine::Image>();
        if (!image) continue;
        if (image->sprite.rfind(kBackgroundPrefix, 0) == 0) {
            StandInTheWorld(*child, *image, world);
        } else if (child->name() == kBackdropObject) {
            camera.backgroundColor = image->color;
        }
    }
    // What is left on the canvas (the backdrop) would cover the world: the camera's colour shows
    // behind the backgrounds instead.
    backgrounds->SetActive(false);
}

}  // namespace game
