// The toast story command.
#include "ui/pop_up_command.h"

#include <fmt/format.h>

#include "engine/ui/image.h"
#include "flowchart/flowchart.h"
#include "flowchart/substitution.h"

namespace game {

void PopUp::OnEnter() {
    flowchart::Flowchart* flowchart = GetFlowchart();
    if (!flowchart) {
        Continue();
        return;
    }
    engine::Weak<PopUp> self = this;
    // A toast of a chapter that was left meanwhile never shows: the flowchart's delayed calls end
    // with its scene.
    flowchart->Invoke([self] {
        if (PopUp* command = self.Get()) command->ShowToast();
    }, initialDelay);
    Continue();
}

void PopUp::ShowToast() {
    engine::GameObject* toast = popUpTemplate.GetGameObject();
    if (!toast) {
        Diagnostic("no toast object to show", "set popUpTemplate to the chapter's toast object (\"PopUpToast\")");
        return;
    }
    toast->SetActive(true);
    popupText = toast->GetComponentInChildren<engine::Text>(true);
    engine::GameObject* imageObject = popUpImage.GetGameObject();
    popUpAnimator = imageObject ? imageObject->GetComponent<engine::Animator>() : nullptr;
    if (auto* image = popUpImage.Get<engine::Image>()) image->sprite = popUpSprite;
    // As in story lines, variables are substituted and a value is shown as plain text; the toast
    // is not written by a writer, so its escaped braces are shown as braces here.
    if (auto* text = popupText.Get()) {
        const flowchart::Flowchart* flowchart = GetFlowchart();
        text->text = flowchart ? flowchart::UnescapeLiteral(flowchart->SubstituteVariables(popUpMessage)) : popUpMessage;
    }
    if (auto* animator = popUpAnimator.Get()) animator->SetTrigger("Up");
}

std::string PopUp::GetStringId() const {
    const flowchart::Flowchart* flowchart = GetFlowchart();
    return fmt::format("Toast.{}.{}.", flowchart ? flowchart->LocalizationId() : std::string(), ItemId());
}

}  // namespace game
