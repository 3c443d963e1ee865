// The effect commands.
#include "story/effect_commands.h"

#include <fmt/format.h>

#include "engine/device.h"
#include "engine/engine.h"
#include "flowchart/flowchart.h"
#include "flowchart/substitution.h"
#include "story/effect_components.h"

namespace game {

// The banner's texts are not written by a writer: variables are substituted as in story lines
// (a value is shown as plain text) and its escaped braces are shown as braces here.
std::string Toast::ShownText(const std::string& text) const {
    const flowchart::Flowchart* flowchart = GetFlowchart();
    return flowchart ? flowchart::UnescapeLiteral(flowchart->SubstituteVariables(text)) : text;
}

void Toast::OnEnter() {
    if (auto* banner = toastTemplate.Get<ToastController>())
        banner->Show(ShownText(heading), ShownText(body), waitOnScreenTime);
    else
        Diagnostic("no toast banner to show", "set toastTemplate to the chapter's banner (\"ToastBanner\")");
    Continue();
}

std::string Toast::GetStringId() const {
    const flowchart::Flowchart* flowchart = GetFlowchart();
    return fmt::format("Toast.{}.{}.", flowchart ? flowchart->LocalizationId() : std::string(), ItemId());
}

void Vibrate::OnEnter() {
    if (flowchart::Flowchart* flowchart = GetFlowchart()) {
        engine::Engine* engine = &flowchart->GetEngine();
        flowchart->Invoke([engine] {
            if (auto* device = engine->Service<engine::Device>()) device->Vibrate();
        }, mDelay);
    }
    Continue();
}

void PlayVFX::OnEnter() {
    auto* effect = VFX_.Get<VFX>();
    flowchart::Flowchart* flowchart = GetFlowchart();
    if (!effect) {
        Diagnostic("no effect to play", "set VFX to an object with a VFX component");
    } else if (flowchart) {
        engine::Weak<VFX> target = effect;
        flowchart->Invoke([target] {
            if (VFX* vfx = target.Get()) vfx->Init();
        }, delay);
    }
    Continue();
}

}  // namespace game
