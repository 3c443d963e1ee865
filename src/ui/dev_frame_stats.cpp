// The overlay's switch, its smoothing and its text.
#include "ui/dev_frame_stats.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/static_state.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {
namespace {

// Keeps one on/off switch for the run, which each scene's overlay compares with its own applied
// state once a frame. A key press flips the shared switch, Apply then shows or hides the panel,
// and while shown the frame time is smoothed every frame but written out at intervals. The start
// value lives outside the run state, so a reset returns to it instead of clearing it.
bool shownAtStart = false;

struct RunState {
    bool shown = shownAtStart;
    long long toggledFrame = -1;  // two scenes' overlays in one frame switch it once
    // The reset copies the start value as it stands then, not as it was when this state was built.
    engine::StaticReset reset{[this] {
        shown = shownAtStart;
        toggledFrame = -1;
    }};
};

RunState& Run() {
    static RunState state;
    return state;
}

bool ToggleKeyDown(engine::Engine& engine) {
    const engine::Input& input = engine.GetInput();
    if (!input.GetKeyDown(engine::Key::F3) && !input.GetKeyDown(engine::Key::Backquote)) return false;
    // A backquote typed into a name is a character, not a switch.
    return !engine::EventSystem::Of(engine).KeyboardShown();
}

}  // namespace

bool DevFrameStats::Shown() { return Run().shown; }
void DevFrameStats::SetShown(bool shown) { Run().shown = shown; }
bool DevFrameStats::ShownAtStart() { return shownAtStart; }
void DevFrameStats::SetShownAtStart(bool shown) {
    shownAtStart = shown;
    // The run state may already exist and have copied the old start value, so the current run is
    // switched too.
    Run().shown = shown;
}

std::string DevFrameStats::Format(double frameSeconds) {
    // Zero means nothing has been measured yet; it also keeps the division below from dividing by
    // zero.
    if (frameSeconds <= 0) return "-- ms  -- fps";
    return fmt::format("{:.1f} ms  {:.0f} fps", frameSeconds * 1000, 1 / frameSeconds);
}

void DevFrameStats::Start() { Apply(Shown()); }

void DevFrameStats::Update() {
    engine::Engine& engine = GetEngine();
    RunState& run = Run();
    const long long frame = engine.GetTime().frameCount;
    // The first overlay to see the key records the frame; a second one in that frame skips the
    // flip but still applies the result below.
    if (run.toggledFrame != frame && ToggleKeyDown(engine)) {
        run.shown = !run.shown;
        run.toggledFrame = frame;
    }
    if (run.shown != applied_) Apply(run.shown);
    if (!applied_) return;

    const double dt = engine.GetTime().deltaTime;
    // The first frame is taken whole, so the average does not climb from zero. Later ones move it
    // a tenth of the way: from 0.016 s, a 0.026 s frame gives 0.017 s.
    smoothed_ = smoothed_ <= 0 ? dt : smoothed_ + (dt - smoothed_) * kSmoothing;
    sinceRefresh_ += dt;
    if (sinceRefresh_ >= kRefreshSeconds) Refresh();
}

void DevFrameStats::Apply(bool shown) {
    applied_ = shown;
    // Switched on, it measures afresh: what was smoothed before it was hidden is stale.
    smoothed_ = 0;
    if (engine::GameObject* p = panel.Get()) p->SetActive(shown);
    // Writes the placeholder at once, so the old numbers do not show until the next refresh.
    if (shown) Refresh();
}

void DevFrameStats::Refresh() {
    sinceRefresh_ = 0;
    if (engine::Text* t = text.Get()) t->text = Format(smoothed_);
}

DevFrameStats& AddDevFrameStats(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("DevFrameStats");
    root.AddComponent<engine::Canvas>().sortingOrder = DevFrameStats::kSortingOrder;
    root.Rect().Stretch();

    engine::GameObject& panel = root.CreateChild("DevFrameStatsPanel");
    auto& rect = panel.Rect();
    // Top centre: between the catalogue's menu icons and its key count, clear of the dialogue box.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 1};
    rect.anchoredPosition = {0, -4};
    rect.sizeDelta = {260, 44};
    auto& back = panel.AddComponent<engine::Image>();
    back.color = {0, 0, 0, 0.6f};
    back.raycastTarget = false;

    engine::GameObject& label = panel.CreateChild("DevFrameStatsText");
    label.Rect().Stretch();
    auto& text = label.AddComponent<engine::Text>();
    text.font.size = 24;
    text.font.bold = true;
    text.color = {0.6f, 1, 0.6f, 1};
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.wrap = false;
    text.richText = false;
    text.raycastTarget = false;
    text.text = DevFrameStats::Format(0);

    // The component sits on the root while only the child panel is hidden, so it can go on
    // watching for the key.
    auto& stats = root.AddComponent<DevFrameStats>();
    stats.panel = &panel;
    stats.text = &text;
    panel.SetActive(DevFrameStats::Shown());
    return stats;
}

}  // namespace game
