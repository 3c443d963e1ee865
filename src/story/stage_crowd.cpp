// Shrinking and spreading the portraits of a crowded stage.
#include "story/stage_crowd.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "customization/layered_portrait.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "flowchart/character.h"
#include "story/layered_portrait_controller.h"

namespace game {

namespace {
float Sign(float x) { return x < 0 ? -1.0f : 1.0f; }
}  // namespace

void StageCrowd::Crowd(engine::GameObject& portrait) const {
    auto* controller = portrait.GetComponent<CharacterPortraitPrefabController>();
    engine::GameObject* layers = controller ? controller->mParentTransform.Get() : nullptr;
    if (!layers) return;
    const engine::RectTransform& outer = portrait.Rect();
    // The layers sit inside the portrait, which may be mirrored or mid-fade in scale: the step is
    // in the portrait's own units.
    const float outerScale = std::abs(outer.localScale.x) > 0.01f ? outer.localScale.x : Sign(outer.localScale.x);
    const float scale = 1 + (crowdedScale - 1) * amount_;
    engine::RectTransform& rect = layers->Rect();
    rect.pivot = {0.5f, pivotHeight};
    rect.anchoredPosition.x = outer.anchoredPosition.x * spread * amount_ / outerScale;
    rect.localScale = {Sign(rect.localScale.x) * scale, scale, rect.localScale.z};
}

void StageCrowd::Update() {
    PortraitControllerNewNew* watched = stage.Get() ? stage.Get() : gameObject().GetComponent<PortraitControllerNewNew>();
    if (!watched) return;
    int standing = 0;
    for (const auto& entry : watched->charactersOnStage)
        if (entry.Get()) ++standing;
    const float target = standing >= crowdedFrom ? 1.0f : 0.0f;
    // Settled and uncrowded: every portrait is as built, and a stage of one or two is left alone.
    if (amount_ == 0 && target == 0) return;
    if (amount_ != target) {
        const float step = seconds > 0 ? static_cast<float>(GetEngine().GetTime().deltaTime) / seconds : 1.0f;
        amount_ = target > amount_ ? std::min(target, amount_ + step) : std::max(target, amount_ - step);
    }
    // Every portrait of the stage, shown or fading out, so that none keeps a crowded look into a
    // scene of two; and those on stage whose object is not the stage's own (the customisation
    // portrait taken over before the first look is chosen).
    std::vector<engine::GameObject*> portraits;
    for (const auto& entry : watched->CharacterPrefabs())
        if (engine::GameObject* object = entry.Get()) portraits.push_back(object);
    for (const auto& entry : watched->charactersOnStage)
        if (const flowchart::Character* character = entry.Get())
            if (engine::Image* image = character->state.portraitImage.Get())
                if (std::find(portraits.begin(), portraits.end(), &image->gameObject()) == portraits.end())
                    portraits.push_back(&image->gameObject());
    for (engine::GameObject* portrait : portraits) Crowd(*portrait);
}

}  // namespace game
