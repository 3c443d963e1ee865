#include "app/web/page_probe.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace app::web {
namespace {

engine::Engine* probed = nullptr;

// A label as the player reads it: the visible text of the control, without markup.
std::string PlainLabel(const std::string& text) {
    std::string out;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        if (!inTag) out += c;
        if (c == '>') inTag = false;
    }
    const auto first = out.find_first_not_of(" \t\n");
    const auto last = out.find_last_not_of(" \t\n");
    return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
}

engine::Vec2 PagePoint(engine::Vec2 canvas) { return {canvas.x, engine::kCanvasHeight - canvas.y}; }

}  // namespace

std::optional<engine::Vec2> TapPoint(engine::Engine& engine, std::string_view nameOrLabel) {
    auto controls = engine.FindObjectsOfType<engine::Selectable>();
    auto& events = engine::EventSystem::Of(engine);
    auto reachable = [&](engine::Selectable* s) {
        if (!s->IsInteractable()) return false;
        return events.ClickTargetAt(engine::ScreenRect(s->gameObject()).Center()) == &s->gameObject();
    };
    for (auto* s : controls)
        if (s->gameObject().name() == nameOrLabel && reachable(s))
            return PagePoint(engine::ScreenRect(s->gameObject()).Center());
    for (auto* s : controls) {
        auto* label = s->gameObject().GetComponentInChildren<engine::Text>();
        if (label && PlainLabel(label->text) == nameOrLabel && reachable(s))
            return PagePoint(engine::ScreenRect(s->gameObject()).Center());
    }
    const auto list = engine::BuildDrawList(engine);
    for (auto it = list.items.rbegin(); it != list.items.rend(); ++it) {
        if (it->kind != engine::DrawKind::Text || PlainLabel(it->text) != nameOrLabel) continue;
        const engine::Vec2 at = it->rect.Center();
        auto* target = events.ClickTargetAt(at);
        if (!target) continue;
        auto* control = target->GetComponent<engine::Selectable>();
        if (control && !control->IsInteractable()) continue;
        return PagePoint(at);
    }
    return std::nullopt;
}

engine::Vec2 StoryTapPoint(engine::Engine& engine) {
    auto& events = engine::EventSystem::Of(engine);
    // The middle of the screen first, then a grid, for a point that no control covers.
    engine::Vec2 point{engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
    if (events.ClickTargetAt(point)) {
        for (float y = engine::kCanvasHeight * 0.95f; y > 0; y -= engine::kCanvasHeight / 20) {
            for (float x = engine::kCanvasWidth * 0.1f; x < engine::kCanvasWidth; x += engine::kCanvasWidth / 10) {
                if (!events.ClickTargetAt({x, y})) return PagePoint({x, y});
            }
        }
    }
    return PagePoint(point);
}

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
