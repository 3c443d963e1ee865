// The game's dialogue box: sorting on creation, no fading, the delayed speaker name.
#include "story/say_dialog_new.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace game {

void SayDialogNew::OnCloned(const engine::CloneMap& map) {
    flowchart::SayDialog::OnCloned(map);
    map.Remap(mCanvasGroup);
    pendingName_ = {};
}

void SayDialogNew::Awake() {
    flowchart::SayDialog::Awake();
    for (flowchart::SayDialog* dialog : ActiveSayDialogs()) {
        if (auto* canvas = dialog->gameObject().GetComponent<engine::Canvas>())
            canvas->sortingOrder = dialog == this ? kSpeakingSortingOrder : kOtherSortingOrder;
    }
}

void SayDialogNew::Start() {
    flowchart::SayDialog::Start();
    if (engine::CanvasGroup* group = GetCanvasGroup()) group->alpha = 1;
}

engine::CanvasGroup* SayDialogNew::GetCanvasGroup() { return mCanvasGroup.Get(); }

void SayDialogNew::Clear() {
    flowchart::SayDialog::Clear();  // stops every routine of the box, a waiting name among them
    pendingName_ = {};
    flowchart::SayDialog::SetCharacterName("", engine::Color::White());
}

void SayDialogNew::SetCharacterName(const std::string& name, engine::Color color) {
    if (pendingName_) StopCoroutine(pendingName_);
    pendingName_ = {};
    if (name.empty()) {
        flowchart::SayDialog::SetCharacterName(name, color);
        return;
    }
    pendingName_ = StartCoroutine(ShowNameLater(name, color));
}

engine::Routine SayDialogNew::ShowNameLater(std::string name, engine::Color color) {
    co_await engine::WaitForSeconds{characterNameAppearDelay};
    pendingName_ = {};
    flowchart::SayDialog::SetCharacterName(name, color);
}

}  // namespace game
