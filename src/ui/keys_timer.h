// The key refill of the catalogue HUD: the reference time kept under "LastSavedTime", the
// countdown to the next key while keys are below the cap, and the key added when it runs out.
// It owns no object: the HUD hands it the countdown's text and container and runs its checks.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace engine {
class Engine;
class Preferences;
}  // namespace engine

namespace game {

inline constexpr const char* kLastSavedTimeKey = "LastSavedTime";
inline constexpr const char* kCountValueKey = "CountValue";
/// Keys refill while the player holds fewer than this many.
inline constexpr int kMaximumRefillKeys = 2;

/// The stored form of a reference time: 100-nanosecond ticks since 1 January 0001 UTC with the
/// top bit set to mark a local time, so the number is negative.
std::int64_t ToLocalDateTimeBinary(engine::WallTime time);
/// Reads the stored form back; nullopt for text that is not such a number.
std::optional<engine::WallTime> FromLocalDateTimeBinary(std::string_view text);
/// "HH:MM:SS" of a remaining time; whole days are left out of the hours.
std::string FormatKeysTimmer(std::chrono::milliseconds remaining);

class KeysTimer {
public:
    engine::Weak<engine::Text> _keysTimmerText;              // countdown to the next key
    engine::Weak<engine::GameObject> _timmerTextGameObject;  // shown only while keys are below the cap
    /// Called after a key was added, so the HUD can rewrite its counts.
    std::function<void()> onKeyAdded;

    engine::WallTime LastTime{};                  // when keys were last full or last refilled
    engine::WallTime NewTime{};                   // the latest check
    bool isKeysOver = false;                      // the countdown was cleared because keys are full
    std::chrono::milliseconds _timeDiffernce{0};  // remaining time to the next key
    double remainingTime = 0;                     // the same in seconds; zero or less means a key is due
    int count = 2;                                // loaded from "CountValue"

    /// Called when the HUD enters: reads the reference (or starts one from now) and
    /// "CountValue", then shows the countdown's container when keys are below the cap.
    void Begin(engine::Engine& engine);
    /// The once-a-second step; does nothing before Begin.
    void CheckTime();
    void TimeDifference(engine::WallTime newTime, engine::WallTime lastTime);
    void SetHUDKeyTimmer();
    /// Moves the reference to now and stores it.
    void UpdateTime();
    void SetUpHudTimmerOnStart();

private:
    engine::WallTime Now() const;
    engine::Preferences* Prefs() const;
    void ShowTimmer(bool shown);

    engine::Engine* engine_ = nullptr;
    mutable bool warnedNoPrefs_ = false;
};

}  // namespace game
