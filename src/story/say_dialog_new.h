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
    /// A name still waiting to start its delay goes with the object's deactivation, as a
    /// started delay would.
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine ShowNameLater(std::string name, engine::Color color);
    void StartWaitingName();
    void DropWaitingName();

    engine::RoutineId pendingName_;
    // A name given in the end-of-frame routines, where a skip says a whole knot's lines in one
    // frame, starts its delay when the frame is over: a later line of the frame replaces it and
    // a line's end drops it without a routine made for each. The delay then counts from the
    // same frame and time as it would have.
    std::string waitingName_;
    engine::Color waitingColor_;
    bool nameWaiting_ = false;
    int startHook_ = 0;  // the End-phase hook that starts the waiting name's delay; 0 when none
};

}  // namespace game
