// The chapter's opening cover and its builder.
#include "content/chapter_opening.h"

#include <algorithm>
#include <cmath>

#include "content/catalog_ui.h"
#include "content/chapter_scene.h"
#include "content/ui_kit.h"
#include "core/game_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace game {
namespace {
// Covers the chapter scene with a loading look, then fades it away. The builder creates the canvas
// and hands the cover weak references to the dialogs, group and bar; each update either waits,
// polling the dialogs and the game manager, or advances the fade. The change from waiting to
// fading is one-way.
constexpr int kOpeningSorting = 15;  // over the HUD and the gem counter, under the popups
}  // namespace

// A dialog that was not found or no longer exists counts as not shown, as does a missing manager.
bool ChapterOpeningCover::StoryShown() const {
    const auto active = [](const engine::Weak<engine::GameObject>& object) {
        const engine::GameObject* o = object.Get();
        return o && o->ActiveInHierarchy();
    };
    if (active(sayDialog) || active(menuDialog)) return true;
    const GameManager* manager = GameManager::GameManager_();
    return manager && manager->isAnyUIEnableOverGame;
}

void ChapterOpeningCover::Update() {
    const double dt = GetEngine().GetTime().deltaTime;
    if (fading_ < 0) {
        waited_ += dt;
        // The bar refills every 1.5 seconds: after 2.25 seconds of waiting it stands at 0.5.
        if (auto* image = bar.Get()) image->fillAmount = static_cast<float>(std::fmod(waited_ / 1.5, 1.0));
        if (!StoryShown() && waited_ < longestSeconds) return;
        fading_ = 0;
    }
    // The frame that ends the wait also takes the first fade step.
    fading_ += dt;
    // With a 0.25 second fade, 0.1 seconds in leaves alpha 0.6. A zero duration skips the division
    // and hides the cover at once.
    const double left = fadeSeconds > 0 ? 1 - fading_ / fadeSeconds : 0;
    if (auto* g = group.Get()) g->alpha = static_cast<float>(std::max(0.0, left));
    if (left <= 0) gameObject().SetActive(false);
}

void BuildChapterOpening(engine::Scene& scene, const ContentPaths& paths) {
    const CatalogTheme theme = LoadCatalogTheme(paths.contentFolder / "theme.json");
    const UiKit kit(theme);
    auto& root = scene.CreateObject(kChapterOpeningObject);
    root.AddComponent<engine::Canvas>().sortingOrder = kOpeningSorting;
    auto& group = root.AddComponent<engine::CanvasGroup>();
    auto& bar = kit.LoadingLook(kit.Fill(root, "ChapterOpeningScreen"), "ChapterOpening");

    auto& cover = root.AddComponent<ChapterOpeningCover>();
    // Looked up only once: a dialog created later would go unwatched, leaving the manager's flag
    // or the time limit to end the wait.
    cover.sayDialog = scene.FindDeep(kChapterSayDialogObject);
    cover.menuDialog = scene.FindDeep(kChapterMenuDialogObject);
    cover.group = &group;
    cover.bar = &bar;
}

}  // namespace game
