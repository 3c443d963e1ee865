// The global game state the rest of the game talks to: balances and settings (kept in the live
// records), currency changes, the flags passed between the catalogue and the chapters, the back
// key turned into two events, day and session counting, the frame-rate report, and the way home
// from a chapter. One instance lives across scene loads.
#pragma once

#include <string>
#include <utility>

#include "core/currency.h"
#include "engine/clock.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace flowchart {
class MusicManager;
}

namespace game {

/// The names of the preferences that count days and sessions.
inline constexpr const char* kDayCheckKey = "DayCheck";
inline constexpr const char* kDayCountKey = "DayCount";
inline constexpr const char* kSessionCountKey = "SessionCount";
inline constexpr const char* kCatalogSceneName = "CatalogScene";

class GameManager final : public engine::Component {
public:
    // Raised by the manager's per-frame step when the device back key goes down (every platform
    // has one: desktops map Escape to it), the in-game event first, then the main-scene event,
    // in every scene; listeners decide whether the press concerns them.
    static inline engine::StaticEvent<> onNativeBackButtonInGame;
    static inline engine::StaticEvent<> onNativeBackButtonOnMainScene;
    // Raised by the settings popup and the fade-to-view command.
    static inline engine::StaticEvent<bool> onParallaxDisable;
    // Raised by the settings popup.
    static inline engine::StaticEvent<bool> onMusicPause;

    /// Set by situational customisation; nothing reads it. Cleared when the engine is torn down.
    static bool IsCustomized();
    static void SetIsCustomized(bool value);

    /// The registered manager, or nullptr before one was created: callers check.
    static GameManager* GameManager_();
    static void SetGameManager_(GameManager* manager);

    bool isAnyUIEnableOverGame = false;  // a panel covers the story: taps do not advance it
    bool isResetClicked = false;         // set by the book restart, consumed by the next chapter
    engine::Vec2 parallexValue{};        // content value for the parallax component
    float accelometerValue = 0;          // content value for the parallax component

    // Properties over the live records, through the player data manager.
    int Gems() const;
    void SetGems(int value);
    int Keys() const;
    void SetKeys(int value);
    bool Music() const;
    void SetMusic(bool value);
    bool SFX() const;
    void SetSFX(bool value);
    bool ParallaxEnable() const;
    void SetParallaxEnable(bool value);
    bool ChapterEnd() const;
    void SetChapterEnd(bool value);
    std::string PlayerName() const;
    void SetPlayerName(std::string value);
    bool ResetGame() const;
    void SetResetGame(bool value);

    bool _isOptimizedBuild() const { return isOptimizedBuild; }
    void Set_isOptimizedBuild(bool value) { isOptimizedBuild = value; }
    bool NativeBackButtonClick() const { return isNativeBackButtonPress; }
    void SetNativeBackButtonClick(bool value) { isNativeBackButtonPress = value; }
    bool GameToMainCatalog() const { return isGameToMainMenu; }
    void SetGameToMainCatalog(bool value) { isGameToMainMenu = value; }
    const std::string& LastBlockName() const { return lastBlockName; }
    void SetLastBlockName(std::string value) { lastBlockName = std::move(value); }
    engine::Vec2 ParallexValue() const { return parallexValue; }
    float AccelormeterValue() const { return accelometerValue; }

    /// Deduct subtracts, Add adds, None changes nothing; no caps and no floor (callers check the
    /// balance first). The live records change at once and the progress file is written at the
    /// end of this frame, so a balance never waits for a later save that a kill could prevent,
    /// and what the caller sets with it in the same frame (the chapter a key opened) goes too.
    void SaveCurrency(int gems, int keys, CurrencyConsume currencyConsume);
    GetCurrency GetTotalCurrency();
    /// True when the device reports the internet reachable over carrier data or a local network.
    bool checkInternetAvailability();
    /// From a chapter back to the catalogue: saves, loads "CatalogScene", silences the music,
    /// reports Story_Exited for the current chapter.
    void ReloadCatlogScene();
    /// Called by the story runtime after a call command started its target block: records the
    /// calling block and reports Chapter_Progression.
    void OnBlockCalled(std::string blockName);

    void PlayerSessionData();
    void AverageFPSCalculate();

    // Read by tests and tools.
    engine::WallTime todaysDay{};                        // local date and time of the first frame
    std::string chapterId;                               // chapter name last reported by ReloadCatlogScene
    double deltaTime = 0;                                // smoothed frame time, seconds
    double fps = 0;                                      // last computed frame rate
    GetCurrency _getCurrency;                            // last answer of GetTotalCurrency
    engine::Weak<flowchart::MusicManager> musicManager;  // taken when returning to the catalogue

    std::string TypeName() const override { return "GameManager"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // A deactivated manager's routines stop: a save it had queued is no longer waiting.
    void OnDisable() override { progressSaveQueued_ = false; }

private:
    bool Registered() const { return GameManager_() == this; }
    // One progress save at the end of the frame, however many balances changed in it.
    void SaveProgressAtEndOfFrame();
    engine::Routine SaveProgressWhenFrameEnds();

    bool isOptimizedBuild = false;
    bool isNativeBackButtonPress = false;
    bool isGameToMainMenu = false;
    std::string lastBlockName;
    bool progressSaveQueued_ = false;
};

}  // namespace game
