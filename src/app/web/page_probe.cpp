#include "app/web/page_probe.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/headless/tap_points.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace app::web {
namespace {

engine::Engine* probed = nullptr;

engine::Vec2 PagePoint(engine::Vec2 canvas) { return {canvas.x, engine::kCanvasHeight - canvas.y}; }

}  // namespace

std::optional<engine::Vec2> TapPoint(engine::Engine& engine, std::string_view nameOrLabel) {
    const auto at = engine::TapPointFor(engine, nameOrLabel);
    return at ? std::optional(PagePoint(*at)) : std::nullopt;
}

engine::Vec2 StoryTapPoint(engine::Engine& engine) { return PagePoint(engine::StoryTapPoint(engine)); }

void SetProbedEngine(engine::Engine* engine) { probed = engine; }

}  // namespace app::web

extern "C" {

// JSON: {"x": .., "y": ..} or null. The string lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* story_probe_tap_point(const char* nameOrLabel) {
    static std::string answer;
    answer = "null";
    if (app::web::probed && nameOrLabel) {
        if (const auto at = app::web::TapPoint(*app::web::probed, nameOrLabel))
            answer = nlohmann::json{{"x", at->x}, {"y", at->y}}.dump();
    }
    return answer.c_str();
}

// JSON: {"x": .., "y": ..}, a point of the story that no control covers.
EMSCRIPTEN_KEEPALIVE const char* story_probe_story_point() {
    static std::string answer;
    if (!app::web::probed) return "null";
    const engine::Vec2 at = app::web::StoryTapPoint(*app::web::probed);
    answer = nlohmann::json{{"x", at.x}, {"y", at.y}}.dump();
    return answer.c_str();
}

// JSON: the visible texts in drawing order, and the active scene's name.
EMSCRIPTEN_KEEPALIVE const char* story_probe_screen() {
    static std::string answer;
    if (!app::web::probed) return "null";
    answer = nlohmann::json{{"texts", engine::VisibleTexts(*app::web::probed)},
                            {"scene", app::web::probed->Scenes().ActiveSceneName()},
                            {"frame", app::web::probed->GetTime().frameCount}}
                 .dump();
    return answer.c_str();
}

}  // extern "C"
