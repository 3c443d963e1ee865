/*
 * Finds canvas points to touch by asking the event system what a tap at a point would hit, so a
 * covered control is not mistaken for one that can be tapped. TapPointFor looks for a control or
 * words to hit, StoryTapPoint for a spot where nothing is hit. Both only look; sending the tap is
 * left to the caller.
 */
#include "engine/headless/tap_points.h"

#include <string>

#include "engine/engine.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// A label as the player reads it: the visible text of the control, without markup.
std::string PlainLabel(const std::string& text) {
    // "<b>PLAY</b> " becomes "PLAY". The test for '>' comes after the append, so the bracket
    // itself is dropped too; a '<' that is never closed drops the rest.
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

}  // namespace

std::optional<Vec2> TapPointFor(Engine& engine, std::string_view nameOrLabel) {
    auto controls = engine.FindObjectsOfType<Selectable>();
    auto& events = EventSystem::Of(engine);
    auto reachable = [&](Selectable* s) {
        if (!s->IsInteractable()) return false;
        // The centre must hit this very object; a control with another click target over its
        // middle does not count.
        return events.ClickTargetAt(ScreenRect(s->gameObject()).Center()) == &s->gameObject();
    };
    for (auto* s : controls)
        if (s->gameObject().name() == nameOrLabel && reachable(s)) return ScreenRect(s->gameObject()).Center();
    // A separate pass, so a match by name wins over a match by label wherever the two stand in the
    // list.
    for (auto* s : controls) {
        auto* label = s->gameObject().GetComponentInChildren<Text>();
        if (label && PlainLabel(label->text) == nameOrLabel && reachable(s)) return ScreenRect(s->gameObject()).Center();
    }
    // A label: the player taps the words they read, and the tap goes to whatever control is there.
    // Topmost drawn text first, as the eye would find it.
    const auto list = BuildDrawList(engine);
    // Items drawn later lie on top, hence the reverse order.
    for (auto it = list.items.rbegin(); it != list.items.rend(); ++it) {
        if (it->kind != DrawKind::Text || PlainLabel(it->text) != nameOrLabel) continue;
        const Vec2 at = it->rect.Center();
        auto* target = events.ClickTargetAt(at);
        if (!target) continue;
        auto* control = target->GetComponent<Selectable>();
        // A click target without a Selectable is accepted; one that is switched off is passed
        // over, and the search goes on below it.
        if (control && !control->IsInteractable()) continue;
        return at;
    }
    return std::nullopt;
}

Vec2 StoryTapPoint(Engine& engine) {
    auto& events = EventSystem::Of(engine);
    const Vec2 middle{kCanvasWidth / 2, kCanvasHeight / 2};
    if (!events.ClickTargetAt(middle)) return middle;
    // Rows start at 95% of the height and go up by 5%, columns start at 10% of the width and go
    // right by 10%.
    for (float y = kCanvasHeight * 0.95f; y > 0; y -= kCanvasHeight / 20)
        for (float x = kCanvasWidth * 0.1f; x < kCanvasWidth; x += kCanvasWidth / 10)
            if (!events.ClickTargetAt({x, y})) return {x, y};
    // With every grid point covered the middle is returned after all, so a control may receive the
    // tap.
    return middle;
}

}  // namespace engine
