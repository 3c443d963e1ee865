// A developer aid for artists: plays the dialogue box's animations on the number keys, through the
// box's own animator, so each opening, resize and closing can be watched on its own. It exists
// only in runs that enable it (the front end's --dialog-animation-test), never in normal play.
//   1, 2, 3  open the box at, or resize it to, small, medium or large (the transition plays)
//   0        closes it
//   4        plays "Idle"
// Every one of the twelve transitions is reached by going from one size to another.
#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/input.h"
#include "engine/object.h"
#include "story/writer_animator_player.h"

namespace game {

class DialogAnimationTester final : public engine::Component {
public:
    /// What a key asks for: a size for the box, or the idle animation.
    struct Action {
        bool idle = false;
        WriterAnimatorPlayer::AnimState size = WriterAnimatorPlayer::AnimState::S_0;
        bool operator==(const Action&) const = default;
    };

    /// Process-wide, for the front end's command line: whether chapter scenes get a tester.
    static bool Enabled();
    static void SetEnabled(bool enabled);

    /// The box the keys drive; when empty at the first frame, the scene's first one is taken.
    engine::Weak<WriterAnimatorPlayer> animator;

    /// The action of a key, or nothing for keys the tester leaves alone.
    static std::optional<Action> ActionFor(engine::Key key);
    /// Performs an action on the box as a key press does; returns the animation it started
    /// ("" when the box already has that size, or there is no box).
    std::string Perform(const Action& action);

    std::string TypeName() const override { return "DialogAnimationTester"; }

protected:
    void Start() override;
    void Update() override;

private:
    bool warnedNoBox_ = false;
};

}  // namespace game
