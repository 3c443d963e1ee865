// Owns showing, moving, re-facing and hiding layered portraits on the stage: one portrait object
// per character, named after it and reused whenever the character comes back, faded and scaled
// in and out as a whole, with faces and backgrounds cross-faded inside it. The stage object is
// this controller (it derives from the runtime's stage, which holds positions and timings).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "flowchart/operation_target.h"
#include "flowchart/portrait.h"
#include "flowchart/stage.h"
#include "story/game_stage.h"

namespace game {

class CharacterNew;
class CharacterPortraitPrefabController;

/// A portrait request with the settings of a layered portrait.
struct PortraitOptionsNew : flowchart::PortraitOptions {
    std::string backgroundSprite;        // background to cross-fade to; "" keeps the character's
    float scaleDelta = 0.1f;             // a portrait starts from, and shrinks to, 1 - scaleDelta
    float faceChangeDelay = 0.9f;        // seconds before the face (and a given background) changes
    float expressionChangeDelay = 0.3f;  // carried along; no timing reads it
    float faceMorphDuration = 0.2f;      // length of the face and background cross-fade
};

/// Preferences key: 1 once the player's first customisation is done.
inline constexpr const char* kCharacterInitKey = "CharacterInit";

/// Offers the operation "CharacterCustomisationDone" to content.
class PortraitControllerNewNew : public engine::Cloneable<PortraitControllerNewNew, GameStage>,
                                 public flowchart::OperationTarget {
public:
    /// The layered portrait template (inactive, with a CharacterPortraitPrefabController and an
    /// Image); portrait objects are copies of it.
    engine::Weak<engine::GameObject> portraitPrefab;
    /// The portrait object being worked on.
    engine::Weak<CharacterPortraitPrefabController> characterPortraitPrefabController;
    // Stage defaults for requests that use the default settings.
    float scaleDelta = 0.1f;
    float faceChangeDelay = 0.9f;
    float expressionChangeDelay = 0.3f;
    float faceMorphDuration = 0.2f;
    /// The character whose object was last created.
    engine::Weak<CharacterNew> chr;

    /// One portrait object per character shown, named after the character's name text. The
    /// dress commands remove and destroy entries so that the next showing builds a fresh one.
    std::vector<engine::Weak<engine::GameObject>>& CharacterPrefabs() { return characterPrefabs_; }
    const std::vector<engine::Weak<engine::GameObject>>& CharacterPrefabs() const { return characterPrefabs_; }

    /// Requests should carry PortraitOptionsNew; plain options are taken with this stage's
    /// layered defaults.
    void RunPortraitCommand(std::shared_ptr<flowchart::PortraitOptions> options,
                            std::function<void()> onComplete) override;
    void Show(std::shared_ptr<flowchart::PortraitOptions> options) override;
    void Hide(std::shared_ptr<flowchart::PortraitOptions> options) override;
    void MoveToFront(std::shared_ptr<flowchart::PortraitOptions> options) override;

    // Short forms for code and content; position names as GetPosition reads them.
    using flowchart::PortraitController::Hide;
    using flowchart::PortraitController::MoveToFront;
    using flowchart::PortraitController::Show;
    void ShowPortrait(flowchart::Character& character, std::string_view portrait);
    void Hide(flowchart::Character& character, std::string_view toPosition);
    void DoMoveTween(flowchart::Character& character, std::string_view fromPosition, std::string_view toPosition,
                     float moveDuration, bool waitUntilFinished);

    /// The character's portrait object: its own (by name), the customisation portrait before the
    /// first customisation is done, or a new copy of the template. Activated before it is returned.
    engine::GameObject* FindPrefab(flowchart::Character& character);
    /// Makes (or takes) the character's portrait object, dresses it and starts its fade-in.
    void CreatePortraitObject(flowchart::Character& character, float fadeDuration, float scaleDelta,
                              const std::string& backgroundSprite);

    /// Records that the player's first customisation is done; content calls it when it ends.
    void CharacterCustomisationDone();

    void OnCloned(const engine::CloneMap& map) override;
    std::string TypeName() const override { return "PortraitControllerNewNew"; }

protected:
    void Awake() override;
    using flowchart::PortraitController::DoMoveTween;
    void CleanPortraitOptions(flowchart::PortraitOptions& options) override;
    void CreatePortraitObject(flowchart::Character& character, flowchart::PortraitOptions& options) override;

    /// The request as layered options (a copy with this stage's defaults when it was plain).
    std::shared_ptr<PortraitOptionsNew> Layered(std::shared_ptr<flowchart::PortraitOptions> options) const;
    /// The portrait component of the character's object, or nullptr.
    CharacterPortraitPrefabController* PrefabOf(flowchart::Character& character);
    bool CharacterInitDone() const;
    bool IsCharacterPrefab(const engine::GameObject& object) const;

private:
    std::shared_ptr<PortraitOptionsNew> Simple(flowchart::Character& character, flowchart::DisplayType display) const;

    std::vector<engine::Weak<engine::GameObject>> characterPrefabs_;
};

/// The smallest positive tween time: a change "at once" still lands through its tween.
float TweenTime(float seconds);

}  // namespace game
