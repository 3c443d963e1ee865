// Owns a stage: the named positions portraits stand at, the default timings and look of portrait
// animations, the characters on it, and the registry of enabled stages. It is its own portrait
// controller, so a game's stage replaces the controller's steps by deriving from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ease.h"
#include "engine/math.h"
#include "engine/object.h"
#include "flowchart/portrait.h"

namespace engine {
class GameObject;
}

namespace flowchart {

class Character;

class Stage : public engine::Cloneable<Stage, PortraitController> {
public:
    /// The object (with a Canvas) that portrait objects are placed under; none: the stage itself.
    engine::Weak<engine::GameObject> portraitCanvas;
    bool dimPortraits = false;  // dim the characters that are not speaking
    engine::Color dimColor{0.5f, 0.5f, 0.5f, 1};
    float fadeDuration = 0.5f;
    float moveDuration = 1.0f;
    engine::Ease fadeEaseType = engine::Ease::OutQuad;
    engine::Vec2 shiftOffset{};
    /// Where a character without a position of its own stands.
    engine::Weak<engine::GameObject> defaultPosition;
    /// Named positions; when empty at creation, the stage object's children other than the
    /// portrait canvas.
    std::vector<engine::Weak<engine::GameObject>> positions;
    /// Characters shown now; changed only by the portrait controller.
    std::vector<engine::Weak<Character>> charactersOnStage;

    /// Enabled stages, in the order they were enabled (each once).
    static const std::vector<Stage*>& ActiveStages();
    /// The first enabled stage, or nullptr.
    static Stage* GetActiveStage();

    /// The first position whose object name matches, ignoring letter case; nullptr for an empty
    /// name or no match.
    engine::GameObject* GetPosition(std::string_view positionString) const;
    /// Where portrait objects go.
    engine::GameObject& PortraitParent() const;

    bool IsOnStage(const Character& character) const;
    void AddCharacter(Character& character);
    void RemoveCharacter(const Character& character);

    void OnCloned(const engine::CloneMap& map) override;
    std::string TypeName() const override { return "Stage"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};

}  // namespace flowchart
