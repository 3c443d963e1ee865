// The extras of the catalogue and the chapter scenes.
#include "content/scene_extras.h"

#include "content/chapter_scene.h"
#include "content/ui_kit.h"
#include "core/audio_on_button_click.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "story/dialog_animation_tester.h"
#include "ui/currency_sounds.h"
#include "ui/dev_frame_stats.h"

namespace game {
namespace {

void AddSceneExtras(engine::Scene& scene) {
    scene.CreateObject("CurrencySounds").AddComponent<CurrencySounds>();
    AddDevFrameStats(scene);
}

}  // namespace

void AddCatalogSceneExtras(engine::Scene& scene) { AddSceneExtras(scene); }

void AddChapterSceneExtras(engine::Scene& scene) {
    AddSceneExtras(scene);
    // The story's choices click like every other button; a premium one then sounds its gems.
    if (engine::GameObject* menu = scene.FindDeep(kChapterMenuDialogObject)) {
        for (engine::Button* option : menu->GetComponentsInChildren<engine::Button>(true))
            if (!option->gameObject().GetComponent<AudioOnButtonClick>()) UiKit::AddClickSound(*option);
    }
    if (!DialogAnimationTester::Enabled()) return;
    auto& tester = scene.CreateObject("DialogAnimationTester").AddComponent<DialogAnimationTester>();
    if (engine::GameObject* box = scene.FindDeep(kChapterSayDialogObject))
        tester.animator = box->GetComponent<WriterAnimatorPlayer>();
}

}  // namespace game
