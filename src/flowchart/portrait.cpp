// Owns the portrait controller's requests: options filled from the stage and the character's state,
// portrait objects under the stage's canvas, and their fades, moves and dimming as tweens.
#include "flowchart/portrait.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "flowchart/character.h"
#include "flowchart/stage.h"

namespace flowchart {
namespace {

// A tween of no length still has to land on its end value; the smallest positive time does that
// on the next step.
double TweenSeconds(float seconds) {
    // For float, min() is the smallest positive normal number, not the most negative one. Negative
    // lengths end up here too.
    return seconds > 0 ? seconds : std::numeric_limits<float>::min();
}

// An object without a parent gets a default placement, so callers need no case of their own.
engine::Placement ParentPlacement(const engine::GameObject& object) {
    return object.Parent() ? engine::PlacementOf(*object.Parent()) : engine::Placement{};
}

// The pivot of `object` in its parent's own units, measured from the parent's lower-left corner,
// without its anchored position.
engine::Vec2 AnchorPoint(const engine::RectTransform& r, engine::Vec2 parentSize) {
    // With anchors at 0.25 and 0.75, a pivot of 0.5 and a parent 800 wide, the span is 0.5 and the
    // point is 800 * (0.25 + 0.5 * 0.5) = 400.
    const engine::Vec2 span{r.anchorMax.x - r.anchorMin.x, r.anchorMax.y - r.anchorMin.y};
    return {parentSize.x * (r.anchorMin.x + span.x * r.pivot.x), parentSize.y * (r.anchorMin.y + span.y * r.pivot.y)};
}

}  // namespace

engine::Vec2 PivotOnCanvas(const engine::GameObject& object) {
    // A root object has no parent to measure from, so the centre of its screen rectangle stands in
    // for the pivot.
    if (!object.Parent()) return engine::ScreenRect(object).Center();
    const engine::Placement parent = ParentPlacement(object);
    const auto& r = object.Rect();
    const engine::Vec2 local = AnchorPoint(r, parent.localSize) + r.anchoredPosition;
    // A local x of 400 in a parent at x 100 with scale 2 gives 100 + 400 * 2 = 900 on the canvas.
    return {parent.rect.x + local.x * parent.scale.x, parent.rect.y + local.y * parent.scale.y};
}

// The reverse of PivotOnCanvas for an object with a parent: it undoes the parent's offset and
// scale, then takes off the anchor point. Canvas x 900 under that parent at 100 with scale 2 gives
// 400 again, less the anchor point. It reads the object's anchors and pivot, so those must be set
// first.
engine::Vec2 AnchoredPositionFor(const engine::GameObject& object, engine::Vec2 canvasPoint) {
    const engine::Placement parent = ParentPlacement(object);
    // A parent scaled to zero would divide by zero; a scale of 1 is used instead.
    const float sx = parent.scale.x != 0 ? parent.scale.x : 1;
    const float sy = parent.scale.y != 0 ? parent.scale.y : 1;
    const engine::Vec2 local{(canvasPoint.x - parent.rect.x) / sx, (canvasPoint.y - parent.rect.y) / sy};
    return local - AnchorPoint(object.Rect(), parent.localSize);
}

void PortraitController::Awake() {
    stage_ = gameObject().GetComponentInParent<Stage>();
}

Stage* PortraitController::GetStage() const {
    if (auto* stage = stage_.Get()) return stage;
    // Covers a call before Awake or after the cached stage is gone; the result is not cached.
    return gameObject().GetComponentInParent<Stage>();
}

// The entry for all portrait requests: it turns away those that cannot run, fills the gaps in the
// options and hands them to the step for their display type. A request turned away still calls
// onComplete at once, so a waiting block goes on.
void PortraitController::RunPortraitCommand(std::shared_ptr<PortraitOptions> options, std::function<void()> onComplete) {
    // The steps below only raise the timer with max, so it has to start from zero. A fade of 0.5
    // and a move of 1 make a wait of 1 second, not 1.5.
    waitTimer = 0;
    Character* character = options ? options->character.Get() : nullptr;
    const bool missingReplaced = options && options->display == DisplayType::Replace && !options->replacedCharacter;
    const bool hidingUnseen = options && options->display == DisplayType::Hide && character && !character->state.onScreen;
    if (!character || missingReplaced || hidingUnseen || !GetStage()) {
        if (onComplete) onComplete();
        return;
    }
    CleanPortraitOptions(*options);
    // From here the options carry the callback, and FinishCommand takes it out again.
    options->onComplete = std::move(onComplete);
    switch (options->display) {
        case DisplayType::Show:
        case DisplayType::ChangeExpression: Show(options); break;
        case DisplayType::Hide: Hide(options); break;
        case DisplayType::Replace: {
            // The new character takes the replaced one's place; the replaced one leaves from there.
            Character* replaced = options->replacedCharacter.Get();
            // Cleaning the options has already given a replaced character without a position the
            // stage's default one.
            engine::GameObject* place = replaced->state.position.Get();
            Show(options);
            if (replaced->state.onScreen) {
                // A separate set of options, without the caller's callback, so that the replaced
                // character's exit does not report completion a second time. It bypasses
                // RunPortraitCommand and therefore has to be cleaned here.
                auto hide = Simple(*replaced, DisplayType::Hide);
                hide->toPosition = place;
                CleanPortraitOptions(*hide);
                Hide(hide);
            }
            break;
        }
        case DisplayType::MoveToFront: MoveToFront(options); break;
        case DisplayType::None: FinishCommand(options); break;
    }
}

// Fills what the request left open from the stage and from the character's last state, so that an
// omitted portrait, position or facing means "as it is now". The order matters: state gets its own
// defaults first, then the options copy from it.
void PortraitController::CleanPortraitOptions(PortraitOptions& options) {
    Stage* stage = GetStage();
    Character* character = options.character.Get();
    if (!stage || !character) return;
    if (options.useDefaultSettings) {
        options.fadeDuration = stage->fadeDuration;
        options.moveDuration = stage->moveDuration;
        options.shiftOffset = stage->shiftOffset;
    }
    PortraitState& state = character->state;
    if (state.portrait.empty()) state.portrait = character->profileSprite;
    if (options.portrait.empty()) options.portrait = state.portrait;
    if (!state.position) state.position = stage->defaultPosition;
    if (!options.toPosition) options.toPosition = state.position;
    if (Character* replaced = options.replacedCharacter.Get()) {
        if (!replaced->state.position) replaced->state.position = stage->defaultPosition;
        // In a replacement the other character's place wins over any target the request named.
        if (options.display == DisplayType::Replace) options.toPosition = replaced->state.position;
    }
    if (!options.fromPosition) options.fromPosition = state.position;
    // These three lines go from weak to strong: the current position is the default start, a
    // request without a move starts at its target, and a hide overrides both and starts where the
    // character stands.
    if (!options.move) options.fromPosition = options.toPosition;
    if (options.display == DisplayType::Hide) options.fromPosition = state.position;
    if (state.facing == FacingDirection::None) state.facing = character->portraitsFace;
    if (options.facing == FacingDirection::None) options.facing = state.facing;
    // Left to the end because the new image takes its sprite from the state filled in above.
    if (!state.portraitImage) CreatePortraitObject(*character, options);
}

void PortraitController::CreatePortraitObject(Character& character, PortraitOptions& /*options*/) {
    Stage* stage = GetStage();
    if (!stage) return;
    engine::GameObject& object = stage->PortraitParent().CreateChild(character.nameText);
    auto& image = object.AddComponent<engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    image.sprite = character.state.portrait.empty() ? character.profileSprite : character.state.portrait;
    // Fully transparent, so the alpha test in Show makes the first appearance fade in.
    image.color = {1, 1, 1, 0};
    character.state.portraitImage = &image;
}

// Puts the portrait at its start, ready for DoMoveTween to carry it to the target. Without a start
// position only the facing is set.
void PortraitController::SetupPortrait(PortraitOptions& options) {
    Character* character = options.character.Get();
    engine::Image* image = character ? character->state.portraitImage.Get() : nullptr;
    if (!image) return;
    engine::GameObject& portrait = image->gameObject();
    auto& rect = portrait.Rect();
    if (engine::GameObject* start = options.fromPosition.Get()) {
        // The portrait takes the size and pivot of its start position and stands where it stands.
        const engine::Placement place = engine::PlacementOf(*start);
        const engine::Placement parent = ParentPlacement(portrait);
        // Both anchors on the parent's centre make sizeDelta the plain size, independent of the
        // parent's size.
        rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
        rect.pivot = start->Rect().pivot;
        rect.localRotation = start->Rect().localRotation;
        // The placement is measured on the canvas, so the parent's scale is divided out: 300 wide
        // under a scale of 2 becomes 150. The floor of 1e-6 prevents division by zero.
        rect.sizeDelta = {place.rect.width / std::max(1e-6f, std::abs(parent.scale.x)),
                          place.rect.height / std::max(1e-6f, std::abs(parent.scale.y))};
        rect.localScale = {1, 1, 1};
        engine::Vec2 at = PivotOnCanvas(*start);
        if (options.shiftIntoPlace) {
            // Only the offset side decides the direction; the signs in shiftOffset are dropped. An
            // offset of (-50, 10) with OffsetLeft starts the portrait 50 lower in x and 10 lower
            // in y than its place.
            const engine::Vec2 shift{std::abs(options.shiftOffset.x), std::abs(options.shiftOffset.y)};
            if (options.offset == PositionOffset::OffsetLeft) at = at - shift;
            if (options.offset == PositionOffset::OffsetRight) at = at + shift;
        }
        // Has to follow the new anchors and pivot, which AnchoredPositionFor reads.
        rect.anchoredPosition = AnchoredPositionFor(portrait, at);
    }
    const float facing = options.facing == character->portraitsFace ? 1.0f : -1.0f;
    // The portrait is mirrored by a negative x scale when it should face away from the way its art
    // is drawn. Taking the absolute value first keeps a portrait that is already mirrored from
    // flipping back, and a zero scale counts as 1 so that it stays visible.
    rect.localScale.x = facing * std::abs(rect.localScale.x == 0 ? 1.0f : rect.localScale.x);
}

void PortraitController::DoMoveTween(PortraitOptions& options) {
    Character* character = options.character.Get();
    engine::Image* image = character ? character->state.portraitImage.Get() : nullptr;
    engine::GameObject* target = options.toPosition.Get();
    Stage* stage = GetStage();
    if (!image || !target || !stage) return;
    engine::GameObject& portrait = image->gameObject();
    const engine::Vec2 to = AnchoredPositionFor(portrait, PivotOnCanvas(*target));
    if (portrait.Rect().anchoredPosition == to) {
        // An empty tween still ends a running move, which would otherwise carry the portrait away
        // from the place it should keep.
        Replace(TweenKind::Move, portrait, {});
        return;
    }
    Replace(TweenKind::Move, portrait,
            engine::MoveAnchored(portrait, to, TweenSeconds(options.moveDuration), stage->fadeEaseType));
    if (options.waitUntilFinished) waitTimer = std::max(waitTimer, options.moveDuration);
}

// Places the portrait at its start, begins the fade and the move, then records the end state at
// once instead of when the tweens finish. A command that follows immediately therefore already
// builds on the new position and face.
void PortraitController::Show(std::shared_ptr<PortraitOptions> options) {
    Character* character = options->character.Get();
    Stage* stage = GetStage();
    if (!character || !stage) return FinishCommand(options);
    if (!character->state.portraitImage) CreatePortraitObject(*character, *options);
    engine::Image* image = character->state.portraitImage.Get();
    if (!image) return FinishCommand(options);
    if (!options->shiftIntoPlace && !options->move) options->fromPosition = options->toPosition;
    // A shift starts from the target itself; SetupPortrait moves that start aside by the offset
    // and DoMoveTween brings it back. Only a move without a shift keeps its own start position.
    if (options->shiftIntoPlace) options->fromPosition = options->toPosition;
    // Must come before DoMoveTween, which compares the portrait's present position with the
    // target.
    SetupPortrait(*options);

    // A new face, or a portrait not fully shown, fades in; the same face already shown stays.
    if (image->sprite != options->portrait || image->color.a < 1) {
        // The sprite changes at once and the alpha restarts from 0: the old face vanishes and the
        // new one fades in, with no blend between the two.
        image->sprite = options->portrait;
        image->color.a = 0;
        Replace(TweenKind::Fade, image->gameObject(),
                engine::Fade(image->gameObject(), 1, TweenSeconds(options->fadeDuration), stage->fadeEaseType));
        if (options->waitUntilFinished) waitTimer = std::max(waitTimer, options->fadeDuration);
    }
    DoMoveTween(*options);

    stage->AddCharacter(*character);
    PortraitState& state = character->state;
    state.onScreen = true;
    // A replacement is recorded as Show, as the character is then simply on stage.
    state.display = options->display == DisplayType::ChangeExpression ? DisplayType::ChangeExpression : DisplayType::Show;
    state.portrait = options->portrait;
    state.facing = options->facing;
    state.position = options->toPosition;
    FinishCommand(options);
}

void PortraitController::Hide(std::shared_ptr<PortraitOptions> options) {
    Character* character = options->character.Get();
    Stage* stage = GetStage();
    // A display of None means no request has put the character on stage yet, so there is nothing
    // to fade.
    if (!character || !stage || character->state.display == DisplayType::None) return FinishCommand(options);
    if (engine::Image* image = character->state.portraitImage.Get()) {
        engine::GameObject& portrait = image->gameObject();
        // Without a move the portrait is not set up again and keeps its size and facing while it
        // fades.
        if (options->move) SetupPortrait(*options);
        DoMoveTween(*options);
        Replace(TweenKind::Fade, portrait,
                engine::Fade(portrait, 0, TweenSeconds(options->fadeDuration), stage->fadeEaseType));
        if (options->waitUntilFinished) waitTimer = std::max(waitTimer, options->fadeDuration);
    }
    // The character leaves the stage's list and counts as off screen while its image is still
    // fading. The image object is kept, so a later Show can use it again.
    stage->RemoveCharacter(*character);
    PortraitState& state = character->state;
    state.onScreen = false;
    state.display = DisplayType::Hide;
    state.portrait = options->portrait;
    state.facing = options->facing;
    state.position = options->toPosition;
    FinishCommand(options);
}

void PortraitController::MoveToFront(std::shared_ptr<PortraitOptions> options) {
    Character* character = options->character.Get();
    if (character) {
        // The last sibling is drawn over the others. Neither onScreen nor the position changes.
        if (engine::Image* image = character->state.portraitImage.Get()) image->gameObject().SetAsLastSibling();
        character->state.display = DisplayType::MoveToFront;
    }
    FinishCommand(options);
}

void PortraitController::SetDimmed(Character& character, bool dimmed) {
    // Repeating the same state does not restart the tint tween.
    if (character.state.dimmed == dimmed) return;
    character.state.dimmed = dimmed;
    Stage* stage = GetStage();
    engine::Image* image = character.state.portraitImage.Get();
    if (!stage || !image) return;
    const engine::Color from = image->color;
    engine::Color to = dimmed ? stage->dimColor : engine::Color::White();
    // The target keeps the present alpha; otherwise the tint's own alpha would be part of the
    // blend.
    to.a = from.a;
    engine::Weak<engine::Image> target = image;
    // Only the tint moves: a fade running at the same time keeps the alpha.
    Replace(TweenKind::Dim, image->gameObject(),
            engine::Value(image->gameObject(), 0, 1, TweenSeconds(stage->fadeDuration), stage->fadeEaseType,
                          [target, from, to](float t) {
                              if (auto* img = target.Get()) {
                                  const float alpha = img->color.a;
                                  img->color = engine::Lerp(from, to, t);
                                  img->color.a = alpha;
                              }
                          }));
}

// Keeps at most one tween of each kind per portrait, so two fades never fight over one alpha while
// a fade, a move and a dim can run side by side. The portrait's address serves only as a key.
void PortraitController::Replace(TweenKind kind, const engine::GameObject& portrait, engine::Tween tween) {
    auto& running = tweens_[static_cast<int>(kind)];
    // Handles of finished tweens (and of destroyed portraits) are dropped on the way.
    std::erase_if(running, [](const auto& entry) { return !entry.second.IsActive(); });
    // An existing entry is left as it is by try_emplace, so its old tween can still be killed
    // before the new handle takes its place.
    auto [it, fresh] = running.try_emplace(&portrait, tween);
    if (!fresh) {
        it->second.Kill();
        it->second = tween;
    }
}

void PortraitController::FinishCommand(std::shared_ptr<PortraitOptions> options) {
    // Taken out of the options before the call, so the callback runs once even if the options are
    // used again.
    auto done = std::move(options->onComplete);
    options->onComplete = nullptr;
    // Without a wait the command completes now, while its tweens go on by themselves.
    if (!options->waitUntilFinished || waitTimer <= 0) {
        if (done) done();
        return;
    }
    StartCoroutine(WaitUntilFinished(waitTimer, std::move(done)));
}

// The arguments are taken by value, so the coroutine keeps its own copies after FinishCommand has
// returned.
engine::Routine PortraitController::WaitUntilFinished(float seconds, std::function<void()> onComplete) {
    waitTimer = seconds;
    while (waitTimer > 0) {
        co_await engine::NextFrame{};
        // The time is counted in whole frames: a wait of 0.25 with frames of 0.1 leaves 0.15, 0.05
        // and then -0.05, so it ends after the third frame.
        waitTimer -= static_cast<float>(GetEngine().GetTime().deltaTime);
    }
    // The callback is held until the end of that frame.
    co_await engine::EndOfFrame{};
    if (onComplete) onComplete();
}

std::shared_ptr<PortraitOptions> PortraitController::Simple(Character& character, DisplayType display) {
    auto options = std::make_shared<PortraitOptions>();
    options->character = &character;
    options->display = display;
    return options;
}

void PortraitController::Show(Character& character, std::string_view position) {
    auto options = Simple(character, DisplayType::Show);
    // Without a stage the position stays open, and RunPortraitCommand then turns the request away.
    if (Stage* stage = GetStage()) options->toPosition = stage->GetPosition(position);
    RunPortraitCommand(options, nullptr);
}

void PortraitController::Show(Character& character, std::string_view portrait, std::string_view fromPosition,
                              std::string_view toPosition) {
    auto options = Simple(character, DisplayType::Show);
    options->portrait = character.GetPortrait(portrait);
    // Needed for fromPosition to count; cleaning the options would otherwise overwrite it with
    // toPosition.
    options->move = true;
    if (Stage* stage = GetStage()) {
        options->fromPosition = stage->GetPosition(fromPosition);
        options->toPosition = stage->GetPosition(toPosition);
    }
    RunPortraitCommand(options, nullptr);
}

// A character that is not on screen is left untouched, by the check in RunPortraitCommand.
void PortraitController::Hide(Character& character) { RunPortraitCommand(Simple(character, DisplayType::Hide), nullptr); }

void PortraitController::MoveToFront(Character& character) {
    RunPortraitCommand(Simple(character, DisplayType::MoveToFront), nullptr);
}

}  // namespace flowchart
