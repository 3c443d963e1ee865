// The key refill of the catalogue HUD.
#include "ui/keys_timer.h"

#include <fmt/format.h>

#include <charconv>
#include <ratio>
#include <string>

#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/preferences.h"

namespace game {

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// 1 January 1970 counted from 1 January 0001, in ticks.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// The last tick of 31 December 9999, the latest time the stored form can hold.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
constexpr std::uint64_t kLocalKindBit = 0x8000'0000'0000'0000ULL;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;

}  // namespace

std::int64_t ToLocalDateTimeBinary(engine::WallTime time) {
    const auto sinceUnix = std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count();
    const auto ticks = static_cast<std::uint64_t>(kUnixEpochTicks + sinceUnix) & kTicksMask;
    return static_cast<std::int64_t>(ticks | kLocalKindBit);
}

std::optional<engine::WallTime> FromLocalDateTimeBinary(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    // Both local and universal marks hold the instant itself; the mark only says how to show it.
    const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) & kTicksMask);
    if (ticks > kMaxTicks) return std::nullopt;
    // The wall clock counts finer than ticks and so spans fewer years; times it cannot hold are
    // as unreadable as text.
    const Ticks sinceUnix{ticks - kUnixEpochTicks};
    // A clock coarser than ticks (the browser build's counts microseconds) spans more than ticks
    // can count: converting its maximum would overflow.
    using WallDuration = engine::WallTime::duration;
    constexpr Ticks limit = std::ratio_less_v<WallDuration::period, Ticks::period>
                                ? std::chrono::duration_cast<Ticks>(WallDuration::max())
                                : Ticks::max();
    if (sinceUnix > limit || sinceUnix < -limit) return std::nullopt;
    return engine::WallTime{} + std::chrono::duration_cast<engine::WallTime::duration>(sinceUnix);
}

std::string FormatKeysTimmer(std::chrono::milliseconds remaining) {
    const long long total = remaining.count() / 1000;
    return fmt::format("{:02}:{:02}:{:02}", (total / 3600) % 24, (total / 60) % 60, total % 60);
}

void KeysTimer::Begin(engine::Engine& engine) {
    engine_ = &engine;
    auto* prefs = Prefs();
    std::optional<engine::WallTime> stored;
    if (prefs && prefs->HasKey(kLastSavedTimeKey)) {
        stored = FromLocalDateTimeBinary(prefs->GetString(kLastSavedTimeKey));
        if (!stored)
            engine::log::Warning(
                fmt::format("KeysTimer: \"{}\" holds '{}', not a time; the key interval starts now",
                            kLastSavedTimeKey, prefs->GetString(kLastSavedTimeKey)));
    }
    if (stored) {
        NewTime = Now();
        LastTime = *stored;
    } else {
        // A missing or unreadable reference starts a fresh interval from now.
        UpdateTime();
    }
    if (prefs && prefs->HasKey(kCountValueKey)) {
        count = prefs->GetInt(kCountValueKey);
    } else {
        if (prefs) prefs->SetInt(kCountValueKey, 0);
        count = 0;
    }
    SetUpHudTimmerOnStart();
}

void KeysTimer::CheckTime() {
    if (!engine_) return;
    auto* gameManager = GameManager::GameManager_();
    if (!gameManager) return;
    if (gameManager->Keys() >= kMaximumRefillKeys) {
        if (!isKeysOver) {
            if (auto* text = _keysTimmerText.Get()) text->text.clear();
            ShowTimmer(false);
            isKeysOver = true;
        }
        UpdateTime();
        return;
    }
    NewTime = Now();
    // A reference later than now (the device clock was set back) would stretch the wait beyond
    // one interval; the interval restarts from now instead.
    if (LastTime > NewTime) UpdateTime();
    ShowTimmer(true);
    TimeDifference(NewTime, LastTime);
    isKeysOver = false;
}

void KeysTimer::TimeDifference(engine::WallTime newTime, engine::WallTime lastTime) {
    const auto& data = PlayerDataManager::_playerDataManager()._playerGameData;
    const long long interval = data ? static_cast<long long>(data->_hourDiffereceForMaximumKeys) * 3600 : 0;
    remainingTime = static_cast<double>(interval) - std::chrono::duration<double>(newTime - lastTime).count();
    _timeDiffernce = std::chrono::milliseconds(static_cast<long long>(remainingTime * 1000.0));
    SetHUDKeyTimmer();
}

void KeysTimer::SetHUDKeyTimmer() {
    if (remainingTime > 0) {
        if (auto* text = _keysTimmerText.Get()) text->text = FormatKeysTimmer(_timeDiffernce);
        return;
    }
    auto* gameManager = GameManager::GameManager_();
    if (!gameManager) return;
    gameManager->SaveCurrency(0, 1, CurrencyConsume::Add);
    // The new reference is stored at once, so the key is written too: a run that ends without
    // its quit hook must not lose the key while keeping the restarted interval.
    if (PlayerDataManager::HasRegisteredInstance()) PlayerDataManager::_playerDataManager().SavePlayerData();
    if (onKeyAdded) onKeyAdded();
    UpdateTime();
}

void KeysTimer::UpdateTime() {
    LastTime = NewTime = Now();
    if (auto* prefs = Prefs())
        prefs->SetString(kLastSavedTimeKey, std::to_string(ToLocalDateTimeBinary(LastTime)));
}

void KeysTimer::SetUpHudTimmerOnStart() {
    auto* gameManager = GameManager::GameManager_();
    ShowTimmer(gameManager && gameManager->Keys() < kMaximumRefillKeys);
}

// Times are kept in whole ticks, as they are stored, so a reference read back after a restart is
// the one that was in memory and the countdown does not lose a second to the rounding.
engine::WallTime KeysTimer::Now() const {
    if (!engine_) return engine::WallTime{};
    // Cast back to the clock's own unit: where that is coarser than a tick (the browser build's
    // C++ library counts microseconds), the floored time is already whole ticks.
    return std::chrono::time_point_cast<engine::WallTime::duration>(std::chrono::floor<Ticks>(engine_->Clock().Now()));
}

engine::Preferences* KeysTimer::Prefs() const {
    auto* prefs = engine_ ? engine_->Service<engine::Preferences>() : nullptr;
    if (!prefs && engine_ && !warnedNoPrefs_) {
        engine::log::Warning(
            "KeysTimer: no preferences store is installed on the engine; the key interval is not kept");
        warnedNoPrefs_ = true;
    }
    return prefs;
}

void KeysTimer::ShowTimmer(bool shown) {
    if (auto* container = _timmerTextGameObject.Get()) container->SetActive(shown);
}

}  // namespace game
