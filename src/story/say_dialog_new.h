// The game's dialogue box: the runtime's say dialogue without fading (a skeletal animation opens and
// closes it instead), drawn over the other boxes while it speaks, with the speaker's name shown a
// moment after the line begins. Sizing the box belongs to the WriterAnimatorPlayer beside it.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "flowchart/say_dialog.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class SayDialogNew : public engine::Cloneable<SayDialogNew, flowchart::SayDialog> {
public:
    /// Canvas sorting order of the box that speaks, and of every other box.
    static constexpr int kSpeakingSortingOrder = 3;
    static constexpr int kOtherSortingOrder = 2;

    engine::Weak<engine::CanvasGroup> mCanvasGroup;  // the group whose alpha the box uses (content)
    float characterNameAppearDelay = 0.3f;           // seconds from the line's start to its name

    /// The runtime's list of say dialogues that exist now, in creation order.
    static const std::vector<flowchart::SayDialog*>& ActiveSayDialogs() { return flowchart::SayDialog::ActiveSayDialogs(); }

    engine::CanvasGroup* GetCanvasGroup() override;
    /// Empties the story text, stops the box's routines (a pending name among them) and empties
    /// the name, in white.
    void Clear() override;
    /// An empty name is set at once; any other after characterNameAppearDelay seconds. A newer
    /// name replaces one still waiting.
    void SetCharacterName(const std::string& name, engine::Color color) override;

    void OnCloned(const engine::CloneMap& map) override;
    std::string TypeName() const override { return "SayDialogNew"; }

protected:
    /// Registers the box, then puts it over every other say dialogue.
    void Awake() override;
    /// The box is fully opaque from its first frame: it never fades.
    void Start() override;
    void UpdateAlpha() override {}

private:
    engine::Routine ShowNameLater(std::string name, engine::Color color);
    engine::RoutineId pendingName_;
};

}  // namespace game
