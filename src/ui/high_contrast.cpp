// The high-contrast setting in the preferences store.
#include "ui/high_contrast.h"

#include "engine/engine.h"
#include "engine/preferences.h"

namespace game {

// Reads and writes the setting through the engine's preferences service; a stored number other
// than 1 counts as off.
bool HighContrast::IsOn(const engine::Engine& engine) {
    const auto* prefs = engine.Service<engine::Preferences>();
    return prefs && prefs->GetInt(kHighContrastPrefKey, 0) == 1;
}

void HighContrast::Set(engine::Engine& engine, bool on) {
    if (auto* prefs = engine.Service<engine::Preferences>()) prefs->SetInt(kHighContrastPrefKey, on ? 1 : 0);
    // Raised even if the value is unchanged, so listeners must tolerate repeats.
    onChanged.Raise(on);
}

}  // namespace game
