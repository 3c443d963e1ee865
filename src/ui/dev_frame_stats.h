// A developer overlay: the frame time (milliseconds, smoothed) and the frame rate at the top of the
// screen, over everything. Hidden by default; F3 or the backquote key switches it for the whole
// run. It takes no taps and reads no key the game reads; while hidden it only watches its keys.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace game {

class DevFrameStats final : public engine::Component {
public:
    /// Share of each new frame in the smoothed frame time.
    static constexpr double kSmoothing = 0.1;
    /// How often the shown numbers change, in seconds of frame time: often enough to follow a
    /// hitch, seldom enough to read.
    static constexpr double kRefreshSeconds = 0.25;
    /// Canvas order of the overlay: over popups and the loading screen.
    static constexpr int kSortingOrder = 1000;

    engine::Weak<engine::GameObject> panel;  // shown exactly while the overlay is on
    engine::Weak<engine::Text> text;         // the numbers

    /// Whether the overlay is on in this run; every scene's overlay follows it. A new run starts
    /// with ShownAtStart().
    static bool Shown();
    static void SetShown(bool shown);
    /// Process-wide, for the front end's command line: whether each run starts with it on.
    static bool ShownAtStart();
    static void SetShownAtStart(bool shown);

    /// Smoothed frame time in seconds since the overlay was last switched on; 0 before a frame.
    double SmoothedFrameSeconds() const { return smoothed_; }
    /// "16.7 ms  60 fps" for a frame time of 1/60 s; "-- ms  -- fps" before the first frame.
    static std::string Format(double frameSeconds);

    std::string TypeName() const override { return "DevFrameStats"; }

protected:
    void Start() override;
    void Update() override;

private:
    void Apply(bool shown);
    void Refresh();

    bool applied_ = false;  // the panel shows what Shown() said when last applied
    double smoothed_ = 0;
    double sinceRefresh_ = 0;
};

/// Builds the overlay on a canvas of its own into `scene`; hidden unless Shown().
DevFrameStats& AddDevFrameStats(engine::Scene& scene);

}  // namespace game
