// The chapter's opening cover: the loading screen's look, kept over a chapter scene from its load
// until the story shows the player something (a line, the options, a panel), so the wait before
// the start block runs is never a blank screen. It only watches; it changes nothing it watches.
#pragma once

#include <string>

#include "content/content_records.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

namespace game {

inline constexpr const char* kChapterOpeningObject = "ChapterOpening";

class ChapterOpeningCover final : public engine::Component {
public:
    engine::Weak<engine::GameObject> sayDialog;   // the first line opens it
    engine::Weak<engine::GameObject> menuDialog;  // or the first options
    engine::Weak<engine::CanvasGroup> group;      // fades the cover out
    engine::Weak<engine::Image> bar;              // runs while the cover waits
    double longestSeconds = 10;                   // a chapter that shows nothing still gets its screen back
    double fadeSeconds = 0.25;

    std::string TypeName() const override { return "ChapterOpeningCover"; }

protected:
    void Update() override;

private:
    bool StoryShown() const;
    double waited_ = 0;
    double fading_ = -1;  // seconds into the fade; -1 while the cover waits
};

/// Builds the cover over the scene's story, dialogue and HUD (under the popups); call it after the
/// dialogue box and the menu are built.
void BuildChapterOpening(engine::Scene& scene, const ContentPaths& paths);

}  // namespace game
