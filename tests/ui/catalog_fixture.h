// A bare catalogue scene for the ui tests: the managers, the popup registry with its popups (no
// animators, so closing is immediate), the splash, the story list, a book panel with a card per
// chapter, the HUD and the loading screen, wired as the real builder wires them, with no art.
#pragma once

#include <string>
#include <vector>

#include "core/manager_fixture.h"
#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/text.h"
#include "ui/book_data_handler.h"
#include "ui/book_restart_popups.h"
#include "ui/chapter_data_handler.h"
#include "ui/chapter_locked.h"
#include "ui/game_quit_popup.h"
#include "ui/hud_controller.h"
#include "ui/in_game_ui_controller.h"
#include "ui/notice_popups.h"
#include "ui/popup_ui_controller.h"
#include "ui/splash_screen_controller.h"
#include "ui/story_data_handler.h"
#include "ui/ui_manager.h"

namespace game::testing_support {

// Registers a scene builder under the catalogue's name and gives tests short ways to drive and
// read the result. SetUp only registers; the objects are made when the scene loads, managers first
// and then the catalogue. The popup registry is made once and outlives scene loads, while the
// splash, lists, HUD and UIManager are built again on each load. Tests look objects up by the
// names given in BuildCatalog, so renaming one there means changing the tests too.
class CatalogTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        RegisterCatalog();
    }

    /// The next run of the game on the same folder, with the bare catalogue.
    void Restart() {
        // The builder is registered with the engine's own scene list, so a newly started engine
        // needs it registered again before the catalogue can be loaded.
        StartEngine();
        RegisterCatalog();
    }

    // Stores the builder without running it. The lambda holds this, so the fixture must still be
    // alive whenever the scene is loaded.
    void RegisterCatalog() {
        engine_->Scenes().Register(kCatalogSceneName, [this](engine::Scene& scene) {
            BuildManagers(scene);
            BuildCatalog(scene);
        });
    }

    // Puts the component on a holder that stays active and gives it a child as the panel to show
    // and hide, so closing the panel does not deactivate the component's own object. For the name
    // "QuitPopup" the holder is "QuitPopupHolder" and the panel "QuitPopup", which makes
    // Shown("QuitPopup") answer for the panel. Popup must have a _root member.
    template <class Popup>
    static Popup& MakePopup(engine::GameObject& parent, const std::string& name) {
        auto& holder = parent.CreateChild(name + "Holder");
        auto& root = holder.CreateChild(name);
        auto& popup = holder.AddComponent<Popup>();
        popup._root = &root;
        root.SetActive(false);
        return popup;
    }

    // Runs on each load of the catalogue scene. The chapter cards are laid out from
    // content_.catalog, so that has to be filled before the scene is loaded.
    void BuildCatalog(engine::Scene& scene) {
        // On a second load the registry from the first is still there, so this block is skipped;
        // otherwise a second set of popups would be built beside the one in use.
        if (!InGameUIController::inGameUIController()) {
            auto& holder = scene.CreateObject("InGameUI");
            auto& registry = holder.AddComponent<InGameUIController>();
            auto& popups = holder.AddComponent<PopupUIController>();
            registry._popupController = &popups;
            registry._gameQuitPopUp = &MakePopup<GameQuitPopUp>(holder, "QuitPopup");
            popups._notEnoughKeysController = &MakePopup<NotEnoughKeysController>(holder, "NotEnoughKeysPopup");
            popups._chapterLock = &MakePopup<ChapterLocked>(holder, "ChapterLockedPopup");
            registry._chapterRestartController = &MakePopup<ChapterResetController>(holder, "ChapterRestartPopup");
            registry._restartConfrimation = &MakePopup<RestartbookConfirmationPopUp>(holder, "RestartConfirmPopup");
            // Keeps the registry and the popups under it through scene changes, which is what the
            // check at the top of this block relies on.
            scene.GetEngine().Scenes().DontDestroyOnLoad(holder);
        }
        auto& splashObject = scene.CreateObject("Splash");
        auto& splash = splashObject.AddComponent<SplashScreenController>();
        // The splash is its own root, as are the story list, the book panel and the HUD below.
        // Hiding one of them deactivates the object that carries its component, unlike the popups
        // above.
        splash._root = &splashObject;
        splash.LoadingImage = &splashObject.CreateChild("SplashBar").AddComponent<engine::Image>();
        splash.LoadingTime = 3;

        auto& manager = scene.CreateObject("UIManager").AddComponent<UIManager>();
        manager._splashScreen = &splash;

        auto& storyObject = scene.CreateObject("StoryList");
        auto& stories = storyObject.AddComponent<StoryDataHandler>();
        stories._root = &storyObject;
        StoryDataHandler::StoryData entry;
        entry._storyStatusText = &storyObject.CreateChild("StoryStatus").AddComponent<engine::Text>();
        // The entry is copied into the list, so its text has to be set before this line.
        stories._storyData.push_back(entry);
        manager._storyDataHandler = &stories;

        auto& bookObject = scene.CreateObject("BookPanel");
        auto& book = bookObject.AddComponent<BookDataHandler>();
        book._root = &bookObject;
        auto& bookPanel = bookObject.CreateChild("Book0");
        auto& view = bookPanel.CreateChild("ChapterSelection");
        auto& pages = view.CreateChild("Pages");
        auto& carousel = view.AddComponent<engine::ScrollSnap>();
        carousel.content = &pages;
        // Cards are named from zero like the chapter indices: "ChapterCard1" belongs to
        // _chapters[1], the second chapter.
        for (std::size_t c = 0; c < content_.catalog->_stories.front()._books.front()._chapters.size(); ++c) {
            auto& page = pages.CreateChild("ChapterCard" + std::to_string(c));
            auto& card = page.AddComponent<ChapterDataHandler>();
            auto& unlock = page.CreateChild("UnlockPanel");
            auto& play = unlock.CreateChild("PlayButton");
            card._playButton = &play.AddComponent<engine::Button>();
            card._playButtonText = &play.CreateChild("PlayLabel").AddComponent<engine::Text>();
            // The key mark hangs under the play button and so under the unlock panel. When that
            // panel is off the mark is not visible, even if its own ActiveSelf is still true.
            card._lockGameObject = &play.CreateChild("KeyMark");
            card._chapterUnlockPanel = &unlock;
            card._chapterLockPanel = &page.CreateChild("LockPanel");
            card._chapterStatusText = &page.CreateChild("ChapterStatus").AddComponent<engine::Text>();
        }
        // The panel and carousel are stored as pointers to objects the scene owns, so they are
        // good only until the next load builds new ones.
        book._booksData.push_back({"Book 1", {}, &bookPanel, &carousel});
        bookObject.SetActive(false);
        manager._bookDataHandler = &book;

        auto& hudObject = scene.CreateObject("HUD");
        auto& hud = hudObject.AddComponent<HUDController>();
        hud._root = &hudObject;
        hud._keysText = &hudObject.CreateChild("KeysText").AddComponent<engine::Text>();
        hudObject.SetActive(false);
        manager._hudController = &hud;

        auto& loading = scene.CreateObject("LoadingScreen");
        manager.gameLoadingScreen = &loading;
        manager.loadingImage = &loading.CreateChild("LoadingBar").AddComponent<engine::Image>();
        loading.SetActive(false);
        manager.backPanel = &scene.CreateObject("CatalogMenu");
    }

    /// Loads the catalogue and lets the splash pass.
    void OpenCatalog() {
        LoadCatalog();
        engine_->Advance(2.5);
    }

    // Sends the key down and up in separate frames, so the press is seen before its release and a
    // second call counts as a new press.
    void PressBack() {
        engine_->GetInput().Push(engine::InputEvent::KeyPress(engine::InputEvent::Type::KeyDown, engine::Key::Back));
        engine_->Frame(engine::Engine::kStepSeconds);
        engine_->GetInput().Push(engine::InputEvent::KeyPress(engine::InputEvent::Type::KeyUp, engine::Key::Back));
        engine_->Frame(engine::Engine::kStepSeconds);
    }

    // Needs a loaded catalogue, since the instance is dereferenced unchecked. Fetch it again after
    // a load: the UIManager is rebuilt each time, so a kept reference would point at the old one.
    UIManager& Manager() const { return *UIManager::_uiManager(); }
    InGameUIController& Registry() const { return *InGameUIController::inGameUIController(); }
    NotEnoughKeysController& NotEnoughKeys() const { return *Registry()._popupController->_notEnoughKeysController; }
    // False both for an object that is not found and for one hidden by itself or by a parent, so a
    // misspelt name reads as hidden.
    bool Shown(const char* name) const {
        auto* o = engine_->Find(name);
        return o && o->ActiveInHierarchy();
    }
    std::string Scene() const { return engine_->Scenes().ActiveSceneName(); }
    /// Screen events written so far, by name.
    std::vector<std::string> EventNames() const {
        // Names keep the order of Events(), so a test can note the size beforehand and treat what
        // lies past it as new.
        std::vector<std::string> names;
        for (const auto& e : Events()) names.push_back(e["event"].get<std::string>());
        return names;
    }
};

}  // namespace game::testing_support
