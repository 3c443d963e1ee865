// The catalogue coordinator: splash, chapter taps and their key, the chapter scene's load behind
// the loading screen, and the device back key through the popup registry and the catalogue.
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/player_data_manager.h"
#include "engine/log.h"
#include "ui/catalog_fixture.h"

namespace game::testing_support {
namespace {

using UIManagerTest = CatalogTest;

TEST_F(UIManagerTest, SplashLeavesAboutTwoSecondsInAtTwoThirdsThenShowsTheHud) {
    LoadCatalog();
    auto& splash = *Manager()._splashScreen;
    EXPECT_TRUE(Shown("StoryList"));
    EXPECT_TRUE(Shown("Splash"));
    double shownFor = 0;
    // The five-second limit keeps a splash that never leaves from hanging the test; the loop then
    // ends and the time check below fails.
    while (Shown("Splash") && shownFor < 5) {
        engine_->Frame(engine::Engine::kStepSeconds);
        shownFor += engine::Engine::kStepSeconds;
    }
    EXPECT_NEAR(shownFor, 2.0, 0.1);
    // Read after the splash has gone, so this is the fill it had when it left, about 0.67 and not
    // a full bar.
    EXPECT_NEAR(splash.fillAmount, 2.0 / 3.0, 0.05);
    EXPECT_TRUE(Shown("HUD"));
    EXPECT_EQ(Manager()._hudController->_keysText->text, std::to_string(Game().Keys()));
    EXPECT_TRUE(Prefs().HasKey(kDayNoKey));
}

TEST_F(UIManagerTest, ReturnFromAFinishedChapterSkipsTheSplashAndOpensTheBook) {
    // The flag is static and is read while the catalogue loads, so it has to be set first.
    UIManager::SetIsLastSceneComplete(true);
    LoadCatalog();
    EXPECT_FALSE(Shown("Splash"));
    EXPECT_FALSE(Shown("StoryList"));
    EXPECT_TRUE(Shown("BookPanel"));
    // Loading uses the flag up, so one finished chapter skips the splash for one load only.
    EXPECT_FALSE(UIManager::isLastSceneComplete());
}

// wantLoad settles three checks at once: whether the loading screen shows, whether the notice
// stays closed, and which scene is active in the end.
struct TapCase {
    const char* name;
    bool chapterEnd;
    int keys;
    int wantKeys;
    bool wantLoad;
};
// With chapterEnd true the tap starts a new chapter: 2 keys become 1, and 0 keys lead to the
// notice with the count still 0. With it false the chapter is under way, so even 0 keys are enough
// to load.
const TapCase kTapCases[] = {
    {"new_chapter_costs_a_key", true, 2, 1, true},
    {"new_chapter_without_keys_opens_the_notice", true, 0, 0, false},
    {"unfinished_chapter_resumes_free", false, 0, 0, true},
};
class ChapterTap : public CatalogTest, public testing::WithParamInterface<TapCase> {};

TEST_P(ChapterTap, ChargesOnlyForANewChapter) {
    const TapCase& c = GetParam();
    OpenCatalog();
    Manager().ClickOnStory(0);
    // Set after the story is opened, so these are the values in place when the chapter is tapped.
    Game().SetChapterEnd(c.chapterEnd);
    Game().SetKeys(c.keys);
    Manager().ClickOnChapter();
    EXPECT_EQ(Manager().sceneName, "S1B1C1");
    EXPECT_EQ(Game().Keys(), c.wantKeys);
    EXPECT_EQ(Shown("LoadingScreen"), c.wantLoad);
    EXPECT_EQ(NotEnoughKeys().IsShown(), !c.wantLoad);
    // Expected in each row, so the tap is recorded even when it ends in the notice.
    EXPECT_TRUE(Data()._playerFTUData->Story_Clicked_FTU);
    engine_->Advance(1.5);
    EXPECT_EQ(Scene(), c.wantLoad ? "S1B1C1" : kCatalogSceneName);
}
INSTANTIATE_TEST_SUITE_P(Cases, ChapterTap, testing::ValuesIn(kTapCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(UIManagerTest, LoadingBarFollowsTheLoadWhileActivationIsHeldBack) {
    OpenCatalog();
    WaitForAnalytics();
    Manager().ClickOnStory(0);
    Manager().ClickOnChapter();
    auto& bar = *Manager().loadingImage;
    bool sawHeld = false;
    for (int frame = 0; frame < 120 && Scene() == kCatalogSceneName; ++frame) {
        engine_->Frame(engine::Engine::kStepSeconds);
        // The scene can change during the frame just run. The manager and the bar belong to the
        // catalogue scene, so they must not be read after that.
        if (Scene() != kCatalogSceneName) break;
        const auto& op = Manager().LoadOperation();
        // Only frames with a load running and its activation held back are checked; frames before
        // the load starts or after its release are skipped.
        if (!op || op->AllowSceneActivation()) continue;
        sawHeld = true;
        // The small margin lets progress reach 0.9 exactly but go no further while activation is
        // held.
        EXPECT_LT(op->Progress(), 0.9f + 1e-6f);
        EXPECT_FLOAT_EQ(bar.fillAmount, op->Progress());
    }
    // Without this the test could pass although no frame ever reached the checks in the loop.
    EXPECT_TRUE(sawHeld);
    EXPECT_EQ(Scene(), "S1B1C1");
    auto names = EventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Loading_Time"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "FTUE_Loading_Screen"), names.end());
}

TEST_F(UIManagerTest, AChapterSceneThatIsNotInTheGameCostsNothingAndLoadsNothing) {
    OpenCatalog();
    Data()._catalogData->_stories.front()._books.front()._currentChapterIndex = 2;  // S1B1C3: not registered here
    Manager().ClickOnStory(0);
    const int keys = Game().Keys();
    // The capture has to exist before the tap, or the error would be logged unseen.
    engine::log::Capture log;
    Manager().ClickOnChapter();
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "S1B1C3"));
    EXPECT_EQ(Game().Keys(), keys);
    // Still true, so the chapter has not been marked as begun and a later tap would not count as a
    // free resume.
    EXPECT_TRUE(Game().ChapterEnd());
    EXPECT_FALSE(Shown("LoadingScreen"));
    EXPECT_TRUE(Shown("BookPanel"));
}

TEST_F(UIManagerTest, BackOnTheStoryListOpensAndClosesTheQuitPopup) {
    OpenCatalog();
    PressBack();
    EXPECT_TRUE(Shown("QuitPopup"));
    PressBack();
    EXPECT_FALSE(Shown("QuitPopup"));
    EXPECT_TRUE(Shown("StoryList"));
}

// One press, one answer: the press that closes the announced popup leaves the book panel as it
// is; the next press walks the catalogue back.
TEST_F(UIManagerTest, BackClosesTheAnnouncedPopupOnlyAndTheNextPressReturnsToTheStoryList) {
    OpenCatalog();
    Manager().ClickOnStory(0);
    // With no keys the tap ends in the notice instead of a load, which gives the back key an
    // announced popup to close.
    Game().SetKeys(0);
    Manager().ClickOnChapter();
    ASSERT_TRUE(NotEnoughKeys().IsShown());
    EXPECT_EQ(Registry().OpenPopUp(), &NotEnoughKeys());
    PressBack();
    EXPECT_FALSE(NotEnoughKeys().IsShown());
    EXPECT_EQ(Registry().OpenPopUp(), nullptr);
    EXPECT_TRUE(Shown("BookPanel"));
    EXPECT_FALSE(Shown("StoryList"));
    PressBack();
    EXPECT_TRUE(Shown("StoryList"));
    EXPECT_FALSE(Shown("BookPanel"));

    Manager().ClickOnStory(0);
    // The restart popup is opened directly here, and the same rule holds: back closes it and the
    // book panel stays.
    Registry()._chapterRestartController->EnterState();
    PressBack();
    EXPECT_FALSE(Registry()._chapterRestartController->IsShown());
    EXPECT_TRUE(Shown("BookPanel"));
}

TEST_F(UIManagerTest, BackWhileTheRestartConfirmationShowsClosesOnlyIt) {
    OpenCatalog();
    Manager().ClickOnStory(0);
    // Moved to the second chapter so that a reset would show up as a changed index.
    Data()._catalogData->_stories.front()._books.front()._currentChapterIndex = 1;
    Registry()._chapterRestartController->EnterState();
    Registry()._chapterRestartController->OnChapterReset();
    auto& confirm = *Registry()._restartConfrimation;
    ASSERT_TRUE(confirm.IsShown());
    // The confirmation is not the registry's announced popup, so the back key has to reach it by
    // another way than OpenPopUp.
    EXPECT_EQ(Registry().OpenPopUp(), nullptr);
    PressBack();
    EXPECT_FALSE(confirm.IsShown());
    EXPECT_TRUE(Shown("BookPanel"));
    // Back must not count as a yes: the index is still 1, and no return to the main catalogue has
    // been asked for.
    EXPECT_EQ(Data()._catalogData->_stories.front()._books.front()._currentChapterIndex, 1);
    EXPECT_FALSE(Game().GameToMainCatalog());
}

}  // namespace
}  // namespace game::testing_support
