// The reader's high-contrast setting: kept in the preferences store ("HighContrast", 1 for on, off
// when absent), switched from the settings popup, and told to the looks that recolour the story.
#pragma once

#include "engine/event.h"

namespace engine {
class Engine;
}

namespace game {

inline constexpr const char* kHighContrastPrefKey = "HighContrast";

struct HighContrast {
    /// On when the preferences hold 1; off without a preferences store.
    static bool IsOn(const engine::Engine& engine);
    /// Writes the setting, then raises onChanged.
    static void Set(engine::Engine& engine, bool on);
    // Raised by Set only, after the preference is written.
    static inline engine::StaticEvent<bool> onChanged;
};

}  // namespace game
