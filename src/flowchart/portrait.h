// Owns character portraits on a stage: the state a character's portrait is in, the options of one
// portrait request, and the controller that shows, hides, moves and dims portraits with tweens.
// The controller's steps are virtual so a game can draw portraits its own way.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace flowchart {

class Character;
class Stage;

/// What a portrait request does.
enum class DisplayType { None = 0, Show = 1, Hide = 2, Replace = 3, MoveToFront = 4, ChangeExpression = 5 };
/// Which way a portrait looks.
enum class FacingDirection { None = 0, Left = 1, Right = 2 };
/// A portrait that slides into place comes from this side of its position.
enum class PositionOffset { None = 0, OffsetLeft = 1, OffsetRight = 2 };

/// Where a character's portrait stands and how it looks; kept on the character.
struct PortraitState {
    bool onScreen = false;
    bool dimmed = false;
    DisplayType display = DisplayType::None;  // the last display request
    std::string portrait;                     // sprite name
    engine::Weak<engine::GameObject> position;
    FacingDirection facing = FacingDirection::None;
    engine::Weak<engine::Image> portraitImage;  // the image of the character's portrait object
};

/// One portrait request. Games may derive to carry settings of their own portraits.
struct PortraitOptions {
    engine::Weak<Character> character;
    engine::Weak<Character> replacedCharacter;
    std::string portrait;  // sprite name; empty: the character's current one
    DisplayType display = DisplayType::None;
    PositionOffset offset = PositionOffset::None;
    engine::Weak<engine::GameObject> fromPosition;
    engine::Weak<engine::GameObject> toPosition;
    FacingDirection facing = FacingDirection::None;
    /// Take fade and move durations and the shift offset from the stage.
    bool useDefaultSettings = true;
    float fadeDuration = 0.5f;
    float moveDuration = 1.0f;
    engine::Vec2 shiftOffset{};
    bool move = false;            // move from `fromPosition` to `toPosition`
    bool shiftIntoPlace = false;  // slide in from beside the target, by `shiftOffset`
    bool waitUntilFinished = false;
    std::function<void()> onComplete;

    virtual ~PortraitOptions() = default;
};

/// Runs portrait requests against the stage found on its object or above it (a Stage is its own
/// controller). A portrait is an object with an Image under the stage's portrait canvas, made on
/// a character's first showing and kept in its state.
class PortraitController : public engine::Component {
public:
    /// The entry point of portrait commands. `onComplete` runs once, when the request is done
    /// (at once, or after its fades and moves when it waits until finished).
    virtual void RunPortraitCommand(std::shared_ptr<PortraitOptions> options, std::function<void()> onComplete);

    virtual void Show(std::shared_ptr<PortraitOptions> options);
    virtual void Hide(std::shared_ptr<PortraitOptions> options);
    virtual void MoveToFront(std::shared_ptr<PortraitOptions> options);
    /// Dims or undims a character's portrait (to the stage's dim colour, over its fade time).
    virtual void SetDimmed(Character& character, bool dimmed);

    // Short forms for code and content; position names as the stage's GetPosition reads them.
    void Show(Character& character, std::string_view position);
    void Show(Character& character, std::string_view portrait, std::string_view fromPosition,
              std::string_view toPosition);
    void Hide(Character& character);
    void MoveToFront(Character& character);

    /// The stage whose settings and positions this controller uses.
    Stage* GetStage() const;

    std::string TypeName() const override { return "PortraitController"; }

protected:
    void Awake() override;

    /// Fills what the request left open from the stage and the character's state.
    virtual void CleanPortraitOptions(PortraitOptions& options);
    /// Makes the character's portrait object (transparent) and puts its image in the state.
    virtual void CreatePortraitObject(Character& character, PortraitOptions& options);
    /// Places the portrait at its start position and facing.
    virtual void SetupPortrait(PortraitOptions& options);
    /// Tweens the portrait to its target position.
    virtual void DoMoveTween(PortraitOptions& options);
    /// Runs the completion: at once, or when the request waits until finished, after its tweens.
    virtual void FinishCommand(std::shared_ptr<PortraitOptions> options);

    /// Seconds the running request still waits for (0 when none waits).
    float waitTimer = 0;

    /// Counts `seconds` down frame by frame, waits for the end of that frame, then completes.
    engine::Routine WaitUntilFinished(float seconds, std::function<void()> onComplete);

private:
    enum class TweenKind { Move, Fade, Dim };
    /// Starts a tween of a portrait, replacing the one of the same kind still running on it.
    void Replace(TweenKind kind, const engine::GameObject& portrait, engine::Tween tween);
    std::shared_ptr<PortraitOptions> Simple(Character& character, DisplayType display);

    engine::Weak<Stage> stage_;
    std::unordered_map<const engine::GameObject*, engine::Tween> tweens_[3];
};

/// The canvas point where an object's pivot lies.
engine::Vec2 PivotOnCanvas(const engine::GameObject& object);
/// The anchored position that puts the object's pivot on `canvasPoint`, in its parent's frame.
engine::Vec2 AnchoredPositionFor(const engine::GameObject& object, engine::Vec2 canvasPoint);

}  // namespace flowchart
