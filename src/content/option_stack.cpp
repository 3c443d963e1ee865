// The chapter menu's options, stacked above the dialogue box.
#include "content/option_stack.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"

namespace game {

void OptionStack::OnEnable() {
    // Opened by a frame's end-of-frame routines (a block started at the frame's end), the menu is
    // not drawn before the next frame's Update places its options: laying their labels out now
    // would be for nothing when the menu closes first, as a skip through a chapter does.
    if (GetEngine().InEndOfFrameRoutines()) return;
    Arrange();
}

void OptionStack::Arrange() {
    float y = bottomMargin;
    if (const engine::GameObject* box = dialogBox.Get(); box && box->ActiveInHierarchy()) {
        const engine::Rect rect = engine::ScreenRect(*box);
        if (rect.height > 0) y = std::max(y, rect.y + rect.height + gap);
    }
    // The first option reads first, at the top: the stack is filled from its last shown option up.
    const auto& children = gameObject().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject& option = **it;
        if (!option.ActiveSelf() || !option.GetComponent<engine::Button>()) continue;
        float height = minHeight;
        if (const auto* label = option.GetComponentInChildren<engine::Text>(); label)
            height = std::max(minHeight, static_cast<float>(label->UpdateLayout().height) + 2 * labelPadding);
        engine::RectTransform& rect = option.Rect();
        rect.anchorMin = rect.anchorMax = {0.5f, 0};
        rect.pivot = {0.5f, 0};
        rect.sizeDelta.y = height;
        rect.anchoredPosition = {0, y};
        y += height + gap;
    }
    if (engine::GameObject* bar = timer.Get()) {
        engine::RectTransform& rect = bar->Rect();
        rect.anchorMin = rect.anchorMax = {0.5f, 0};
        rect.pivot = {0.5f, 0};
        rect.anchoredPosition = {0, y};
    }
}

}  // namespace game
