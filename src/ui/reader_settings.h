// The reader's comfort settings: text size, text speed and auto-advance, kept in the preferences
// store ("TextSize", "TextSpeed", "AutoAdvance"; absent or unreadable values read as the defaults),
// switched from the settings popup and told to the components that lay out and write the story.
#pragma once

#include <array>
#include <string_view>

#include "engine/event.h"

namespace engine {
class Engine;
}

namespace game {

inline constexpr const char* kTextSizePrefKey = "TextSize";
inline constexpr const char* kTextSpeedPrefKey = "TextSpeed";
inline constexpr const char* kAutoAdvancePrefKey = "AutoAdvance";

enum class TextSize { Small = 0, Normal = 1, Large = 2, ExtraLarge = 3 };
enum class TextSpeed { Slow = 0, Normal = 1, Fast = 2, Instant = 3 };

/// The words the settings popup shows for each value, in the values' order.
inline constexpr std::array<std::string_view, 4> kTextSizeNames{"Small", "Normal", "Large", "Extra large"};
inline constexpr std::array<std::string_view, 4> kTextSpeedNames{"Slow", "Normal", "Fast", "Instant"};

struct ReaderSettings {
    /// Normal without a preferences store or with a value out of range.
    static TextSize Size(const engine::Engine& engine);
    static TextSpeed Speed(const engine::Engine& engine);
    /// Off unless the preferences hold 1.
    static bool AutoAdvance(const engine::Engine& engine);

    /// Each writes its setting, then raises onChanged.
    static void SetSize(engine::Engine& engine, TextSize size);
    static void SetSpeed(engine::Engine& engine, TextSpeed speed);
    static void SetAutoAdvance(engine::Engine& engine, bool on);

    /// The next value, the largest (or fastest) going round to the first: what one tap on the
    /// popup's button chooses.
    static TextSize Next(TextSize size);
    static TextSpeed Next(TextSpeed speed);

    // Raised by the setters only, after the preference is written.
    static inline engine::StaticEvent<> onChanged;
};

}  // namespace game
