// A toggle (an on/off switch, a check box, one of a group of radio choices) and the group that
// keeps at most one of its toggles on.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ToggleGroup;

class Toggle : public Cloneable<Toggle, Selectable> {
public:
    bool isOn = false;
    /// Drawn only while the toggle is on (its component is enabled and disabled with it).
    Weak<Graphic> graphic;
    /// Toggles of one group turn each other off; a group that does not allow switching off keeps
    /// a tapped "on" toggle on.
    Weak<ToggleGroup> group;
    /// Raised with the new value whenever isOn changes through SetIsOn or a tap.
    UIEvent<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    /// Changes the value (and the group's other toggles) without raising onValueChanged here.
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick() override;
    void OnEnable() override;
    void Update() override;
    void OnCloned(const CloneMap& map) override;
    std::string TypeName() const override { return "Toggle"; }

private:
    void Set(bool value, bool notify);
    void ShowGraphic();
};

class ToggleGroup : public Cloneable<ToggleGroup> {
public:
    bool allowSwitchOff = false;

    /// Active toggles of this group, in creation order.
    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;  // those that are on
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff();
    /// Turns the others off when `toggle` has turned on.
    void NotifyToggleOn(Toggle& toggle);
    /// Leaves exactly one toggle on (the first, if none is) unless switching off is allowed.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }
    std::string TypeName() const override { return "ToggleGroup"; }
};

}  // namespace engine
