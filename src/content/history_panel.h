// Builds a chapter scene's dialogue history: the recorder of the chapter's lines and the popup
// that shows them (holder "HistoryPopupHolder", root "HistoryPopup"). It wires; the behaviour is
// the recorder's and the popup's.
#pragma once

#include "content/catalog_ui.h"
#include "engine/game_object.h"

namespace game {

class HistoryPopUp;

// Names of the objects journeys and front ends refer to.
inline constexpr const char* kHistoryPopupObject = "HistoryPopup";
inline constexpr const char* kHistoryUpButtonObject = "HistoryUpButton";
inline constexpr const char* kHistoryDownButtonObject = "HistoryDownButton";
inline constexpr const char* kHistoryCloseButtonObject = "HistoryCloseButton";
inline constexpr const char* kHistoryPositionObject = "HistoryPosition";
/// Rows the popup shows at once.
inline constexpr int kHistoryRows = 8;

/// Builds the recorder and the popup under `canvas`; the popup starts hidden.
HistoryPopUp& BuildHistoryPanel(engine::GameObject& canvas, const CatalogTheme& theme);

}  // namespace game
