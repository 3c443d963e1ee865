// Registration, the first-frame schedule, the back key, day and session counting, the frame
// rate, currency changes and the way home from a chapter.
#include "core/game_manager.h"

#include <fmt/format.h>

#include "analytics/ui_analytics_manager.h"
#include "core/player_data_manager.h"
#include "engine/audio_source.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/static_state.h"
#include "flowchart/music_manager.h"

namespace game {
namespace {

// Keeps the one game manager of a run and the operations that scenes share: settings, balances,
// the back key, session counting, frame-rate reports and the return to the catalogue. The
// properties hold no values themselves; they read and write the player data manager's live record,
// so a change reaches the progress file only through SavePlayerData. Awake registers the first
// manager, and Start and Update return early in one that is not registered. Start schedules the
// timed steps, which use the date it captured and the frame time that Update averages.
struct RunState {
    engine::Weak<GameManager> instance;
    bool isCustomized = false;
    // The callback captures this, so the state must never be copied or moved; Run() keeps it in
    // place as a function-local static.
    engine::StaticReset reset{[this] {
        instance.Reset();
        isCustomized = false;
    }};
};

RunState& Run() {
    static RunState state;
    return state;
}

// Dereferences without a check: the player data manager must hold its game data record before any
// property below is used.
PlayerGameDataSO& GameData() {
    return *PlayerDataManager::_playerDataManager()._playerGameData;
}

// The current chapter of the first book of the first story, or nullptr when the catalogue has
// none there (no book, or every chapter finished).
const Chapter* CurrentChapterOfFirstBook() {
    const CatalogSO& catalog = *PlayerDataManager::_playerDataManager()._catalogData;
    if (catalog._stories.empty() || catalog._stories.front()._books.empty()) return nullptr;
    const Book& book = catalog._stories.front()._books.front();
    const int index = book._currentChapterIndex;
    if (index < 0 || index >= static_cast<int>(book._chapters.size())) return nullptr;
    // Points into the catalogue's own vector, so it is valid only until that vector changes;
    // callers use it at once and do not store it.
    return &book._chapters[static_cast<std::size_t>(index)];
}

// The smoothing factor per frame of the frame-time average.
constexpr double kFrameTimeSmoothing = 0.1;

}  // namespace

bool GameManager::IsCustomized() {
    return Run().isCustomized;
}
void GameManager::SetIsCustomized(bool value) {
    Run().isCustomized = value;
}

GameManager* GameManager::GameManager_() {
    return Run().instance.Get();
}
void GameManager::SetGameManager_(GameManager* manager) {
    Run().instance = manager;
}

// ---------------------------------------------------------------- properties

int GameManager::Gems() const {
    return GameData()._gemsCount;
}
void GameManager::SetGems(int value) {
    GameData()._gemsCount = value;
}
int GameManager::Keys() const {
    return GameData()._keysCount;
}
void GameManager::SetKeys(int value) {
    GameData()._keysCount = value;
}
bool GameManager::Music() const {
    return GameData()._isMusicOn;
}
void GameManager::SetMusic(bool value) {
    GameData()._isMusicOn = value;
}
bool GameManager::SFX() const {
    return GameData()._isSFXOn;
}
void GameManager::SetSFX(bool value) {
    GameData()._isSFXOn = value;
}
bool GameManager::ParallaxEnable() const {
    return GameData()._isParallaxEnable;
}
void GameManager::SetParallaxEnable(bool value) {
    GameData()._isParallaxEnable = value;
}
bool GameManager::ChapterEnd() const {
    return GameData()._chapterEnd;
}
void GameManager::SetChapterEnd(bool value) {
    GameData()._chapterEnd = value;
}
std::string GameManager::PlayerName() const {
    return GameData()._playerName;
}
void GameManager::SetPlayerName(std::string value) {
    GameData()._playerName = std::move(value);
}
bool GameManager::ResetGame() const {
    return GameData()._isResetChapter;
}
void GameManager::SetResetGame(bool value) {
    GameData()._isResetChapter = value;
}

// ---------------------------------------------------------------- lifecycle

void GameManager::Awake() {
    RunState& run = Run();
    // The first manager to wake registers and outlives scene loads. A later one destroys its whole
    // game object, including any other components on it.
    if (!run.instance) {
        run.instance = this;
        GetEngine().Scenes().DontDestroyOnLoad(gameObject());
    } else {
        GetEngine().Destroy(gameObject());
    }
}

void GameManager::Start() {
    // A second manager goes at the end of its first frame; it must not count a session too.
    if (!Registered()) return;
    InvokeRepeating([this] { AverageFPSCalculate(); }, 1.0, 10.0, "AverageFPSCalculate");
    // The date is taken once here, so the session counted 2 seconds later belongs to the day the
    // manager started, even if midnight falls in between.
    todaysDay = GetEngine().Clock().Now();
    isOptimizedBuild = true;
    engine::log::Info(
        fmt::format("_isOptimizedBuild =]============== {}", isOptimizedBuild ? "True" : "False"));
    Invoke([this] { PlayerSessionData(); }, 2.0, "PlayerSessionData");
}

void GameManager::Update() {
    if (!Registered()) return;
    // A back press is answered in the frame it happens (the manager runs before every chapter
    // component) or not at all: one that waited for a hidden dialogue box would throw the player
    // to the catalogue screens later, when the next line starts writing.
    isNativeBackButtonPress = false;
    if (GetEngine().GetInput().BackKeyDown()) {
        // The flag is set before the events are raised, so a handler that reads it sees this
        // frame's press. Both events are raised in every scene; only the flag depends on the
        // scene.
        if (GetEngine().Scenes().ActiveSceneName() != kCatalogSceneName) isNativeBackButtonPress = true;
        onNativeBackButtonInGame.Raise();
        onNativeBackButtonOnMainScene.Raise();
    }
    // Each frame closes a tenth of the gap to the newest frame time. Starting from 0, steady
    // frames of 0.020 give 0.002, 0.0038, 0.00542 and so on towards 0.020, which keeps a single
    // slow frame from dominating the report.
    deltaTime += (GetEngine().GetTime().deltaTime - deltaTime) * kFrameTimeSmoothing;
}

// ---------------------------------------------------------------- timed steps

void GameManager::PlayerSessionData() {
    auto* preferences = GetEngine().Service<engine::Preferences>();
    if (!preferences) {
        engine::log::Error(
            "GameManager cannot count the session: no preferences store is installed on the engine");
        return;
    }
    const std::string today = engine::ShortDate(todaysDay);
    // Each key is seeded on its own, so the reads below find a value even when only some of the
    // keys exist.
    if (!preferences->HasKey(kDayCheckKey)) preferences->SetString(kDayCheckKey, today);
    if (!preferences->HasKey(kDayCountKey)) preferences->SetInt(kDayCountKey, 1);
    if (!preferences->HasKey(kSessionCountKey)) preferences->SetInt(kSessionCountKey, 1);

    int session = 1;
    // With day 3 and session 4 stored, another start on the same date stores session 5, while a
    // start on a different date stores day 4 and session 1. A gap of several dates still adds one,
    // so the count is of days played, not days elapsed.
    if (preferences->GetString(kDayCheckKey) == today) {
        session = preferences->GetInt(kSessionCountKey) + 1;
    } else {
        preferences->SetInt(kDayCountKey, preferences->GetInt(kDayCountKey) + 1);
        preferences->SetString(kDayCheckKey, today);
    }
    preferences->SetInt(kSessionCountKey, session);
    UIAnalyticsManager::uiAnalyticsManager().setVONTA_Splash_ScreenEvent(
        std::to_string(preferences->GetInt(kDayCountKey)), std::to_string(session));
}

void GameManager::AverageFPSCalculate() {
    if (deltaTime <= 0) return;  // no frame measured yet
    fps = 1.0 / deltaTime;
    // Seven significant digits: an average frame time of 0.017 is reported as 58.82353.
    UIAnalyticsManager::uiAnalyticsManager().setAverageFPSEvent(fmt::format("{:.7g}", fps));
}

// ---------------------------------------------------------------- operations

void GameManager::SaveCurrency(int gems, int keys, CurrencyConsume currencyConsume) {
    // The enum gives the direction and the amounts are sizes: from 50 gems and 2 keys, Deduct with
    // 20 and 1 leaves 30 and 1. None returns before the save as well.
    switch (currencyConsume) {
        case CurrencyConsume::Deduct:
            SetGems(Gems() - gems);
            SetKeys(Keys() - keys);
            break;
        case CurrencyConsume::Add:
            SetGems(Gems() + gems);
            SetKeys(Keys() + keys);
            break;
        case CurrencyConsume::None:
            return;
    }
    if (gems != 0 || keys != 0) SaveProgressAtEndOfFrame();
}

void GameManager::SaveProgressAtEndOfFrame() {
    // Several currency changes in one frame share one file write: the first queues it, and later
    // calls return here because the queued save reads the balances only when the frame ends.
    if (progressSaveQueued_) return;
    // An inactive manager runs no routines: the balance is written now rather than never.
    if (!gameObject().ActiveInHierarchy()) {
        if (PlayerDataManager::HasRegisteredInstance()) PlayerDataManager::_playerDataManager().SavePlayerData();
        return;
    }
    // The flag takes its value from the returned handle, so a routine that did not start leaves
    // the next call free to try again.
    progressSaveQueued_ = static_cast<bool>(StartCoroutine(SaveProgressWhenFrameEnds()));
}

engine::Routine GameManager::SaveProgressWhenFrameEnds() {
    co_await engine::EndOfFrame{};
    // Cleared before saving, so a change made from then on can queue a write of its own.
    progressSaveQueued_ = false;
    if (PlayerDataManager::HasRegisteredInstance()) PlayerDataManager::_playerDataManager().SavePlayerData();
}

GetCurrency GameManager::GetTotalCurrency() {
    _getCurrency = GetCurrency{Gems(), Keys()};
    return _getCurrency;
}

bool GameManager::checkInternetAvailability() {
    auto* device = GetEngine().Service<engine::Device>();
    if (!device) {
        engine::log::Error("GameManager cannot check the internet: no device is installed on the engine");
        return false;
    }
    const engine::Reachability reachability = device->InternetReachability();
    return reachability == engine::Reachability::ViaCarrierDataNetwork ||
           reachability == engine::Reachability::ViaLocalAreaNetwork;
}

void GameManager::ReloadCatlogScene() {
    musicManager = flowchart::MusicManager::Find(GetEngine());
    // Saving must come before the scene load: the catalogue reads the progress file again, and
    // balances not yet written would be replaced by older ones.
    PlayerDataManager::_playerDataManager().SavePlayerData();
    GetEngine().Scenes().LoadScene(kCatalogSceneName);
    if (flowchart::MusicManager* music = musicManager.Get()) {
        if (engine::AudioSource* source = music->MusicSource()) source->SetVolume(0);
    }
    // With no current chapter, as when every chapter is finished, the exit event is still sent,
    // with an empty id.
    const Chapter* chapter = CurrentChapterOfFirstBook();
    chapterId = chapter ? chapter->_chapterName : std::string();
    isAnyUIEnableOverGame = false;
    UIAnalyticsManager::uiAnalyticsManager().setStory_ExitedEvent(chapterId);
}

void GameManager::OnBlockCalled(std::string blockName) {
    lastBlockName = std::move(blockName);
    const Chapter* chapter = CurrentChapterOfFirstBook();
    // This event identifies the chapter by _sceneName, while the exit event above uses
    // _chapterName; the two ids are not interchangeable.
    UIAnalyticsManager::uiAnalyticsManager().setChapter_ProgressionEvent(
        chapter ? chapter->_sceneName : std::string(), lastBlockName);
}

}  // namespace game
