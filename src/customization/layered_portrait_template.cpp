// The layered portrait template's objects and wiring.
#include "customization/layered_portrait_template.h"

#include "customization/layered_portrait.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace game {

engine::GameObject& BuildLayeredPortraitTemplate(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& root = parent.CreateChild(name);
    root.SetActive(false);
    // The reference image holds the portrait sprite and the alpha the stage animates; it is not
    // drawn itself: the group on the same object passes its alpha to the layers.
    auto& reference = root.AddComponent<engine::Image>();
    reference.preserveAspect = true;
    reference.raycastTarget = false;
    reference.color = {1, 1, 1, 0};
    reference.SetEnabled(false);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    group.interactable = false;

    engine::GameObject& layers = root.CreateChild("Layers");
    layers.Rect().Stretch();
    auto& portrait = root.AddComponent<CharacterPortraitPrefabController>();
    portrait.refImage = &reference;
    portrait.canvasGroup = &group;
    portrait.mParentTransform = &layers;

    const auto layer = [&](const char* layerName, engine::Weak<engine::Image>& slot, engine::Weak<engine::GameObject>& rect) {
        engine::GameObject& object = layers.CreateChild(layerName);
        object.Rect().Stretch();
        auto& image = object.AddComponent<engine::Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        image.SetEnabled(false);  // empty until dressed
        slot = &image;
        rect = &object;
    };
    layer("BackgroundSwap", portrait.backgroundSwapSlot, portrait.backgroundSwapRect);
    layer("Background", portrait.backgroundSlot, portrait.backgroundRect);
    layer("HairBack", portrait.hairBackSlot, portrait.hairBackRect);
    layer("Body", portrait.bodySlot, portrait.bodyRect);
    layer("Cloth", portrait.clothSlot, portrait.clothRect);
    layer("FaceSwap", portrait.faceSwapSlot, portrait.faceSwapRect);
    layer("Face", portrait.faceSlot, portrait.faceRect);
    layer("HairFront", portrait.hairFrontSlot, portrait.hairFrontRect);
    return root;
}

}  // namespace game
