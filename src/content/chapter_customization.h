// Builds the customisation panels of a chapter scene: the first customisation's skin-tone, hair,
// outfit and reconfirm panels, the name panel, the situational hair and outfit panels, the
// picture-choice menu and the overarching customisation menu with its own hair and outfit
// panels. Buttons are bound to the panels' operations here; the story's commands open them.
#pragma once

#include "engine/scene.h"

namespace game {

// Names of the panel objects chapter content refers to.
inline constexpr const char* kBodyTonePanelObject = "BodyTonePanel";
inline constexpr const char* kHairPanelObject = "HairPanel";
inline constexpr const char* kOutfitPanelObject = "OutfitPanel";
inline constexpr const char* kReconfirmPanelObject = "ReconfirmPanel";
inline constexpr const char* kNamePanelObject = "NamePanel";
inline constexpr const char* kSituationalHairPanelObject = "SituationalHairPanel";
inline constexpr const char* kSituationalOutfitPanelObject = "SituationalOutfitPanel";
inline constexpr const char* kVisualMenuPanelObject = "VisualMenuPanel";
inline constexpr const char* kOverarchingHairPanelObject = "OverarchingHairPanel";
inline constexpr const char* kOverarchingOutfitPanelObject = "OverarchingOutfitPanel";

/// Adds every customisation panel to a chapter scene, hidden. Call before the chapter's
/// flowchart is read, so that its references to the panels resolve.
void BuildChapterCustomization(engine::Scene& scene);

}  // namespace game
