// Shared helpers of the panel contract.
#include "ui/ui_base_handler.h"

#include <cstring>

#include <fmt/format.h>

#include "engine/log.h"

namespace game {

bool PanelHandlerBase::IsShown() const {
    auto* root = _root.Get();
    return root && root->ActiveInHierarchy();
}

// Compares the text of the name, which must not be null. False tells the caller that the event was
// not handled here.
bool PanelHandlerBase::OnAnimationEvent(const char* name) {
    if (std::strcmp(name, "OnPanelOutAnimComplete") != 0) return false;
    OnPanelOutAnimComplete();
    return true;
}

void PanelHandlerBase::ShowRoot(bool shown) {
    if (auto* root = _root.Get()) {
        root->SetActive(shown);
        return;
    }
    if (!warnedNoRoot_) {
        // Stays set for the life of the panel, so repeated enters and exits log the missing root
        // once.
        warnedNoRoot_ = true;
        engine::log::Error(fmt::format("{} on '{}' has no _root: set the object it shows and hides", TypeName(),
                                       gameObject().Path()));
    }
}

void PanelHandlerBase::Trigger(const std::string& trigger) {
    if (auto* animator = _animator.Get()) animator->SetTrigger(trigger);
}

// With an animator the panel stays shown until the out animation reports "OnPanelOutAnimComplete";
// a clip without that event would leave it open.
void PanelHandlerBase::AnimateOut() {
    if (auto* animator = _animator.Get()) {
        animator->SetTrigger("out");
        return;
    }
    ExitState();
}

void PanelHandlerBase::PlaySound(AudioBehaviourType type) {
    if (type == AudioBehaviourType::None) return;
    if (auto* audio = AudioManager::_audioManager()) audio->Play(type);
}

}  // namespace game
