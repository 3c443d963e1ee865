/*
 * Holds an on/off state, shows it by enabling a graphic, and lets a group keep its toggles
 * exclusive. Taps and setters meet in Set; switching on calls the group, which switches the others
 * off through SetIsOn. Those nested calls pass false and so do not call the group again, which
 * ends the recursion.
 */
#include "engine/ui/toggle.h"

#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (isOn == value) return;
    isOn = value;
    ToggleGroup* g = group.Get();
    // The others go off, and raise their events, before this toggle raises its own. This holds for
    // SetIsOnWithoutNotify too: it silences this toggle, not the others.
    if (value && g) g->NotifyToggleOn(*this);
    ShowGraphic();
    if (notify) onValueChanged.Raise(value);
}

void Toggle::OnPointerClick() {
    if (!IsInteractable()) return;
    ToggleGroup* g = group.Get();
    // In a group that must keep one on, tapping the one that is on changes nothing.
    if (isOn && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::Update() {
    Selectable::Update();
    ShowGraphic();  // content may set isOn directly
}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    map.Remap(graphic);
    map.Remap(group);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get(); g && g->Enabled() != isOn) g->SetEnabled(isOn);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    // Inactive or disabled toggles are left out, so they keep their state when another member is
    // switched on.
    for (Toggle* t : GetEngine().FindObjectsOfType<Toggle>())
        if (t->group.Get() == this && t->IsActiveAndEnabled()) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->isOn) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    for (Toggle* t : Toggles()) t->SetIsOn(false);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    for (Toggle* t : Toggles())
        if (t != &toggle && t->isOn) t->SetIsOn(false);
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff) return;
    auto toggles = Toggles();
    if (toggles.empty()) return;
    auto on = ActiveToggles();
    if (on.empty()) {
        toggles.front()->SetIsOn(true);
        return;
    }
    // The first one found stays on: with three on, the second and third are switched off and raise
    // their events.
    for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

}  // namespace engine
