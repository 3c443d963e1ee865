// Owns a story character: the name and colour the dialogue shows, its sound, its portrait sprites
// and their facing, and the state of its portrait on the stage. It draws nothing itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "flowchart/portrait.h"

namespace flowchart {

class SayDialog;

class Character : public engine::Cloneable<Character> {
public:
    std::string nameText;                  // as the dialogue shows it; may hold {$variables}
    engine::Color nameColor = engine::Color::White();
    std::string soundEffect;               // played when the character starts a line; "" for none
    std::vector<std::string> portraits;    // sprite names
    FacingDirection portraitsFace = FacingDirection::None;  // the way the portrait sprites look
    std::string profileSprite;             // the character's picture when no portrait is named
    std::string description;
    engine::Weak<SayDialog> setSayDialog;  // the dialogue this character speaks in; none: the active one
    PortraitState state;

    /// The portrait sprite of that name, ignoring letter case; "" when the character has none.
    std::string GetPortrait(std::string_view name) const;

    /// Enabled characters, in the order they were enabled.
    static const std::vector<Character*>& ActiveCharacters();

    /// A copy starts off the stage, with no portrait object of its own.
    void OnCloned(const engine::CloneMap& map) override;
    std::string TypeName() const override { return "Character"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Compares ASCII letters without case, the way authors' names of sprites and positions are read.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace flowchart
