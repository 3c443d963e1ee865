// Owns the simpler portrait controller: a portrait object made from the layered template for each
// character that has no portrait image yet, shown without fading in, faces never cross-faded,
// hidden by fading the portrait image itself. StageNew is built on it; the story uses LayeredStage.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "flowchart/portrait.h"
#include "flowchart/stage.h"
#include "story/game_stage.h"

namespace game {

class CharacterPortraitPrefabController;

class PortraitControllerNew : public engine::Cloneable<PortraitControllerNew, GameStage> {
public:
    /// The portrait template (a CharacterPortraitPrefabController and an Image).
    engine::Weak<engine::GameObject> portraitPrefab;
    /// The portrait component of the last created object.
    engine::Weak<CharacterPortraitPrefabController> characterPortraitPrefabController;

    /// Handles show, hide, replace and move to front; any other kind completes at once.
    void RunPortraitCommand(std::shared_ptr<flowchart::PortraitOptions> options,
                            std::function<void()> onComplete) override;
    void Show(std::shared_ptr<flowchart::PortraitOptions> options) override;
    void Hide(std::shared_ptr<flowchart::PortraitOptions> options) override;
    using flowchart::PortraitController::Hide;
    using flowchart::PortraitController::Show;

    /// A new portrait object for the character, transparent, its image in the character's state.
    void CreatePortraitObject(flowchart::Character& character, float fadeDuration, std::string portrait);

    void OnCloned(const engine::CloneMap& map) override;
    std::string TypeName() const override { return "PortraitControllerNew"; }

protected:
    void CreatePortraitObject(flowchart::Character& character, flowchart::PortraitOptions& options) override;
};

}  // namespace game
