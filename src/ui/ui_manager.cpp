// The catalogue scene's coordinator.
#include "ui/ui_manager.h"

#include <cstdio>

#include <fmt/format.h>

#include "analytics/analytics_vocabulary.h"
#include "analytics/ui_analytics_manager.h"
#include "core/game_manager.h"
#include "core/load_catalog_scene_on_chapter_end.h"
#include "core/player_data_manager.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/static_state.h"
#include "engine/ui/scroll_snap.h"
#include "ui/book_data_handler.h"
#include "ui/hud_controller.h"
#include "ui/in_game_ui_controller.h"
#include "ui/splash_screen_controller.h"
#include "ui/story_data_handler.h"

namespace game {

namespace {

// The weak reference does not keep the coordinator alive; it only lets other code find it while
// its scene exists.
struct Instance {
    engine::Weak<UIManager> live;
    // The callback holds this object's address, so an Instance must stay where it was built. As a
    // function-local static it does.
    engine::StaticReset reset{[this] { live.Reset(); }};
};
// Built on the first call, so it does not depend on the order in which static objects of different
// source files are set up.
Instance& TheInstance() {
    static Instance instance;
    return instance;
}

void ScreenEvent(const Screens& screen) { UIAnalyticsManager::uiAnalyticsManager().setScreenEvent(screen.Value()); }

// Neither this nor FTU() tests for null: the player data manager and both of its data objects must
// exist before a caller gets here.
CatalogSO& Catalog() { return *PlayerDataManager::_playerDataManager()._catalogData; }
PlayerFTUDataSO& FTU() { return *PlayerDataManager::_playerDataManager()._playerFTUData; }

// The book `bookIndex` of the first story, or nullptr.
Book* FirstStoryBook(int bookIndex) {
    // The result points at the stored book itself, not at a copy, so it must not be kept across a
    // change to the story or book list.
    auto& stories = Catalog()._stories;
    if (stories.empty() || bookIndex < 0) return nullptr;
    auto& books = stories.front()._books;
    if (bookIndex >= static_cast<int>(books.size())) return nullptr;
    return &books[static_cast<std::size_t>(bookIndex)];
}

}  // namespace

UIManager* UIManager::_uiManager() { return TheInstance().live.Get(); }

// The flag is held by CatalogSceneFlags rather than by the component, so it can be read and set
// while no coordinator is live.
bool UIManager::isLastSceneComplete() { return CatalogSceneFlags::isLastSceneComplete(); }
void UIManager::SetIsLastSceneComplete(bool value) { CatalogSceneFlags::SetIsLastSceneComplete(value); }

void UIManager::Awake() {
    // The first coordinator to wake keeps the slot; a second one does not replace it while the
    // first is live.
    if (!TheInstance().live) TheInstance().live = this;
    if (auto* prefs = GetEngine().Service<engine::Preferences>()) {
        // Written only when the key is absent, so later visits leave the first date in place. It
        // must come before CheckDayNo(), which would otherwise warn on a first visit.
        if (!prefs->HasKey(kDayNoKey)) prefs->SetString(kDayNoKey, engine::ShortDate(GetEngine().Clock().Now()));
    }
    CheckDayNo();
}

void UIManager::OnDestroy() {
    // Only the registered coordinator empties the slot; destroying a second one must not
    // unregister the first.
    if (TheInstance().live.Get() == this) TheInstance().live.Reset();
}

bool UIManager::CheckDayNo() {
    auto* prefs = GetEngine().Service<engine::Preferences>();
    if (!prefs || !prefs->HasKey(kDayNoKey)) {
        engine::log::Warning("UIManager: no DayNo stored");
        return false;
    }
    const std::string text = prefs->GetString(kDayNoKey);
    int month = 0, day = 0, year = 0;
    char tail = 0;
    // The trailing %c catches text after the year: "4/5/24" converts three fields and passes,
    // "4/5/24x" converts four and is refused. The day is tested against 31 only, not against the
    // length of its month.
    if (std::sscanf(text.c_str(), "%d/%d/%d%c", &month, &day, &year, &tail) != 3 || month < 1 || month > 12 ||
        day < 1 || day > 31) {
        engine::log::Warning(fmt::format("UIManager: DayNo '{}' is not a date", text));
        return false;
    }
    return true;
}

void UIManager::OnEnable() {
    // The event is static and the callback holds this object, so OnDisable has to drop the
    // connection before the component goes away.
    backConnection_ = GameManager::onNativeBackButtonOnMainScene.Subscribe([this] { OnBackButtonPressed(); });
}

void UIManager::OnDisable() { backConnection_.Disconnect(); }

void UIManager::Start() {
    auto& ftu = FTU();
    // Each flag is set right after its event is sent, so a later Start with the same player data
    // does not report that first step again.
    if (!ftu.Game_Launch_FTU) {
        ScreenEvent(Screens::FTUE_Game_Launch());
        ftu.Game_Launch_FTU = true;
    }
    if (!ftu.Catlog_Entered_FTU) {
        ScreenEvent(Screens::FTUE_Catalog_Entered());
        ftu.Catlog_Entered_FTU = true;
    }
    auto* gameManager = GameManager::GameManager_();
    // Coming back from a chapter skips the splash and the story list and opens the book panel; any
    // other start opens the story list.
    if (gameManager && gameManager->GameToMainCatalog()) {
        onCatalogMenuButtonSet.Raise(true, true);
        if (auto* splash = _splashScreen.Get()) splash->ExitState();
        if (auto* story = _storyDataHandler.Get()) story->ExitState();
        if (auto* book = _bookDataHandler.Get()) book->EnterState();
    } else if (auto* story = _storyDataHandler.Get()) {
        story->EnterState();
    }
    if (auto* device = GetEngine().Service<engine::Device>()) device->SetKeepScreenOn(true);
    StartCoroutine(HideLoadingScreenLater());
}

engine::Routine UIManager::HideLoadingScreenLater() {
    // The flag below has to be read after this wait. With a tap at 1 second, a test made
    // beforehand would still see false, and the loading screen would be hidden at 3 seconds in the
    // middle of the load.
    co_await engine::WaitForSeconds{3};
    // A chapter tapped in the first seconds is loading behind this screen by now: it stays up.
    if (leavingForChapter_) co_return;
    if (auto* screen = gameLoadingScreen.Get()) screen->SetActive(false);
}

void UIManager::ClickOnStory(int _bookIndex) {
    // The coming-soon card only reports its screen; the panels and the current story index stay as
    // they are.
    if (_bookIndex == 1) {
        ScreenEvent(Screens::Coming_Soon());
        return;
    }
    if (_bookIndex != 0) return;
    onCatalogMenuButtonSet.Raise(true, true);
    Catalog()._currentStoryIndex = 0;
    if (auto* story = _storyDataHandler.Get()) story->ExitState();
    if (auto* book = _bookDataHandler.Get()) book->EnterState();
    GetCurrentBookProgress(0);
    ScreenEvent(Screens::Catalog_Screen());
}

void UIManager::GetCurrentBookProgress(int _bookIndex) {
    auto* book = _bookDataHandler.Get();
    const Book* record = FirstStoryBook(_bookIndex);
    // The catalogue's books and the panel's entries are separate lists, so the index must fit
    // both. FirstStoryBook has already refused a negative index, which makes the cast below valid.
    if (!book || !record || _bookIndex >= static_cast<int>(book->_booksData.size())) return;
    if (auto* carousel = book->_booksData[static_cast<std::size_t>(_bookIndex)]._chapterSelection.Get()) {
        carousel->GoToScreen(record->_currentChapterIndex, false);
        carousel->UpdateLayout();
    }
}

// Ends in one of four ways: the scene is unknown and nothing loads, a key is paid and loading
// starts, the not-enough-keys popup opens, or an unfinished chapter loads free. ChapterEnd()
// decides whether a key is due.
void UIManager::ClickOnChapter() {
    auto* gameManager = GameManager::GameManager_();
    if (!gameManager) {
        engine::log::Error("UIManager: no GameManager, the chapter cannot start");
        return;
    }
    const int storyIndex = Catalog()._currentStoryIndex;
    const Book* book = FirstStoryBook(storyIndex);
    const int chapterIndex = book ? book->_currentChapterIndex : 0;
    // Indices count from 0 and scene names from 1: storyIndex 0 with chapterIndex 2 gives
    // "S1B1C3". Without a book record the chapter falls back to index 0, so the name ends in "C1".
    sceneName = fmt::format("S1B{}C{}", storyIndex + 1, chapterIndex + 1);

    // A scene that cannot be loaded must not cost a key or leave the player on the loading screen.
    if (!GetEngine().Scenes().IsRegistered(sceneName)) {
        engine::log::Error(fmt::format("UIManager: the chapter scene '{}' is not in the game; nothing is loaded",
                                       sceneName));
    } else if (gameManager->ChapterEnd() && gameManager->GetTotalCurrency().KeysCount_ >= 1) {
        // The key is taken before ResetLoadingScreen() clears the chapter-end flag. If the load
        // then fails, the flag stays cleared, and the next tap takes the free branch instead of
        // charging again.
        gameManager->SaveCurrency(0, 1, CurrencyConsume::Deduct);
        ResetLoadingScreen();
    } else if (gameManager->ChapterEnd()) {
        // Reached only when a key is due and there is none. Each link down to the popup may be
        // missing, and a gap ends in the error line below.
        auto* registry = InGameUIController::inGameUIController();
        auto* popups = registry ? registry->_popupController.Get() : nullptr;
        if (auto* notEnoughKeys = popups ? popups->_notEnoughKeysController.Get() : nullptr)
            notEnoughKeys->EnterState();
        else
            engine::log::Error("UIManager: no not-enough-keys popup to open");
    } else {
        ResetLoadingScreen();
    }

    // Runs after every branch above, so the first tap is reported even when no chapter starts.
    // When one does, the loading screen's event has already gone out ahead of this one.
    auto& ftu = FTU();
    if (!ftu.Story_Clicked_FTU) {
        ScreenEvent(Screens::FTUE_Story_Clicked());
        ftu.Story_Clicked_FTU = true;
    }
    gameManager->SetNativeBackButtonClick(false);
}

// Needs sceneName to be set by the caller. It swaps the catalogue for the loading screen at once
// and leaves the load itself to a coroutine.
void UIManager::ResetLoadingScreen() {
    auto& ftu = FTU();
    if (!ftu.Loading_Screen_FTU) {
        ScreenEvent(Screens::FTUE_Loading_Screen());
        ftu.Loading_Screen_FTU = true;
    }
    if (auto* book = _bookDataHandler.Get()) book->ExitState();
    if (auto* screen = gameLoadingScreen.Get()) screen->SetActive(true);
    if (auto* gameManager = GameManager::GameManager_()) gameManager->SetChapterEnd(false);
    if (auto* panel = backPanel.Get()) panel->SetActive(false);
    onCatalogMenuButtonSet.Raise(false, false);
    if (auto* hud = _hudController.Get()) hud->gameObject().SetActive(false);
    engine::log::Info(fmt::format("UIManager: loading {}", sceneName));
    // Tells HideLoadingScreenLater() to leave the loading screen up if its wait is still running.
    leavingForChapter_ = true;
    StartCoroutine(LoadChapterScene());
}

engine::Routine UIManager::LoadChapterScene() {
    // sceneName is read after this pause, so it must not change between the tap and the load.
    co_await engine::WaitForSeconds{0.3};
    loadOperation_ = GetEngine().Scenes().LoadSceneAsync(sceneName);
    if (!loadOperation_) {
        RestoreAfterFailedLoad();
        co_return;
    }
    // Holds the new scene back until the bar has its last value and the loading event has been
    // sent.
    loadOperation_->SetAllowSceneActivation(false);
    loadingTime += static_cast<float>(GetEngine().GetTime().deltaTime);
    // Progress of 0.9 counts as loaded here, not 1, because activation is still held back. The
    // loop ends without drawing the value that ended it, hence the extra write to the bar
    // afterwards.
    while (loadOperation_->Progress() < 0.9f) {
        if (auto* bar = loadingImage.Get()) bar->fillAmount = loadOperation_->Progress();
        co_await engine::NextFrame{};
    }
    if (auto* bar = loadingImage.Get()) bar->fillAmount = loadOperation_->Progress();
    // Sent before activation is allowed, while this scene is still in place.
    UIAnalyticsManager::uiAnalyticsManager().setLoading_TimeEvent(fmt::format("{}", loadingTime));
    loadOperation_->SetAllowSceneActivation(true);
    while (!loadOperation_->IsDone()) co_await engine::NextFrame{};
}

// Reverses the visible steps of ResetLoadingScreen(). The chapter-end flag is deliberately absent
// from the list: it stays cleared, so a retry costs no second key.
void UIManager::RestoreAfterFailedLoad() {
    engine::log::Error(fmt::format("UIManager: the chapter scene '{}' could not be loaded; back to the book",
                                   sceneName));
    leavingForChapter_ = false;
    if (auto* screen = gameLoadingScreen.Get()) screen->SetActive(false);
    if (auto* panel = backPanel.Get()) panel->SetActive(true);
    if (auto* hud = _hudController.Get()) hud->gameObject().SetActive(true);
    if (auto* book = _bookDataHandler.Get()) book->EnterState();
    onCatalogMenuButtonSet.Raise(true, true);
}

void UIManager::OnBackButton() {
    // The pair follows the panel: true, false for the story list, true, true for the book panel,
    // and false, false while a chapter loads.
    onCatalogMenuButtonSet.Raise(true, false);
    if (auto* story = _storyDataHandler.Get()) story->EnterState();
    if (auto* book = _bookDataHandler.Get()) book->ExitState();
}

// Works from the top layer down: popups, then the splash, which swallows the press, then the story
// list, then the book panel. The first layer that applies ends the handling.
void UIManager::OnBackButtonPressed() {
    auto* registry = InGameUIController::inGameUIController();
    // One press, one answer: a press that just closed a popup does not also walk the catalogue
    // back (closing settings must not open the quit popup).
    if (registry && (registry->OpenPopUp() || registry->AnsweredBackThisFrame())) return;
    engine::log::Trace("UIManager: device back in the catalogue");
    auto* splash = _splashScreen.Get();
    if (splash && splash->IsShown()) return;
    auto shown = [](const auto& weak) { return weak && weak->IsShown(); };
    GameQuitPopUp* quit = registry ? registry->_gameQuitPopUp.Get() : nullptr;
    ChapterResetController* restart = registry ? registry->_chapterRestartController.Get() : nullptr;
    RestartbookConfirmationPopUp* confirm = registry ? registry->_restartConfrimation.Get() : nullptr;
    const bool quitShown = quit && quit->IsShown();
    const bool restartShown = restart && restart->IsShown();
    const bool confirmShown = confirm && confirm->IsShown();
    // On the story list the key toggles the quit popup; without that popup the press does nothing.
    if (shown(_storyDataHandler)) {
        if (!quit) return;
        if (!quitShown)
            quit->EnterState();
        else
            quit->ExitState();
        return;
    }
    if (!shown(_bookDataHandler)) return;
    // With no restart popup in the way, back leaves the book panel for the story list, the same
    // move as OnBackButton(). Otherwise the press closes the popup and the panel stays.
    if (!restartShown && !confirmShown) {
        _bookDataHandler->ExitState();
        if (auto* story = _storyDataHandler.Get()) story->EnterState();
        onCatalogMenuButtonSet.Raise(true, false);
    } else if (restartShown && !confirmShown) {
        restart->ExitState();
    } else if (confirmShown && !restartShown) {
        confirm->ExitState();
    }
}

}  // namespace game
