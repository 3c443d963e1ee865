// The catalogue scene's coordinator: which panel shows (splash, story list, book panel), taps on
// a story and on a chapter, the key a new chapter costs, the chapter scene's load behind the
// loading screen, and the device back key while the catalogue is shown. One per catalogue scene.
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/image.h"

namespace game {

class SplashScreenController;
class StoryDataHandler;
class BookDataHandler;
class HUDController;

/// The preferences key of the first catalogue visit's date.
inline constexpr const char* kDayNoKey = "DayNo";

class UIManager final : public engine::Component {
public:
    /// The scene's coordinator, or nullptr when none is live.
    static UIManager* _uiManager();

    /// Set by the chapter end before the catalogue is loaded again; read by the splash at its
    /// creation and cleared by the story list once it has opened the book panel.
    static bool isLastSceneComplete();
    static void SetIsLastSceneComplete(bool value);

    // Raised by the coordinator, the splash and the story list: which of the catalogue menu's
    // two buttons to show.
    static inline engine::StaticEvent<bool, bool> onCatalogMenuButtonSet;

    engine::Weak<SplashScreenController> _splashScreen;
    engine::Weak<StoryDataHandler> _storyDataHandler;
    engine::Weak<BookDataHandler> _bookDataHandler;
    engine::Weak<HUDController> _hudController;
    engine::Weak<engine::GameObject> backPanel;          // hidden when a chapter starts loading
    engine::Weak<engine::GameObject> gameLoadingScreen;  // the loading screen
    engine::Weak<engine::Image> loadingImage;            // its bar, a filled image
    std::string sceneName;
    float loadingTime = 0;

    /// Story cards: 0 opens the book panel, 1 is the coming-soon card, others are ignored.
    void ClickOnStory(int _bookIndex);
    /// The play button of the current chapter's card: a new chapter costs one key (without one
    /// the not-enough-keys popup opens), an unfinished one is resumed free.
    void ClickOnChapter();
    /// The book panel's back arrow.
    void OnBackButton();
    /// The catalogue's steps for the device back key (after the registry closed any open popup).
    void OnBackButtonPressed();
    /// Scrolls a book's chapter carousel to the book's current chapter.
    void GetCurrentBookProgress(int _bookIndex);
    /// Leaves the catalogue for the chapter named in sceneName.
    void ResetLoadingScreen();
    /// Reads "DayNo" back as a date; false (with a warning) when it is missing or unreadable.
    bool CheckDayNo();

    /// The chapter scene's load while it runs; null before and when it could not start.
    const std::shared_ptr<engine::AsyncOperation>& LoadOperation() const { return loadOperation_; }

    std::string TypeName() const override { return "UIManager"; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine HideLoadingScreenLater();
    engine::Routine LoadChapterScene();
    /// Puts the catalogue back after a chapter scene that could not be loaded.
    void RestoreAfterFailedLoad();
    std::shared_ptr<engine::AsyncOperation> loadOperation_;
    bool leavingForChapter_ = false;  // from ResetLoadingScreen until the chapter replaces the scene
    engine::Connection backConnection_;
};

}  // namespace game
