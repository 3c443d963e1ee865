// The chapter HUD bar: when it shows and hides, what presses on it and elsewhere do, the way
// home, and the command that lets a story point show or hide it.
#include "ui/in_game_hud_controller.h"

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/hud_story_fixture.h"
#include "ui/in_game_gem_hud.h"

namespace game::testing_support {
namespace {

// Drives the chapter's HUD bar through simulated time and presses, and checks when it is shown,
// what its buttons do and what the story command does to it. The fixture builds a canvas, a holder
// with the controller and a bar that starts hidden, then enters a chapter read from JSON. Whether
// the first customisation is done is a stored preference, and the bar stays away without it. Two
// timings decide the rest: idle time brings the bar in, and a press on the story starts the wait
// that ends with it hidden.
constexpr engine::Vec2 kOnHUD{540, 1850};
constexpr engine::Vec2 kOnStory{540, 600};

class InGameHUDTest : public HudStoryTest {
protected:
    // The default chapter has one block without commands, so only time and presses act on the HUD.
    // A test of the command passes its own JSON, which refers to the holder by its name
    // "InGameHUD".
    void EnterHudChapter(const std::string& json = R"({"version": 1, "blocks": [{"name": "Start", "commands": []}]})") {
        EnterChapter(
            [this](engine::Scene& scene) {
                auto& canvas = scene.CreateObject("HUDCanvas");
                canvas.AddComponent<engine::Canvas>();
                auto& holder = canvas.CreateChild("InGameHUD");
                holder.Rect().Stretch();
                auto& bar = holder.CreateChild("HUDBar");
                bar.Rect().anchorMin = bar.Rect().anchorMax = bar.Rect().pivot = {0.5f, 1};
                // With its pivot on the top edge, the bar covers heights 1750 to 1920 of a 1920
                // screen: a press at 1850 lands on it, one at 600 on the story.
                bar.Rect().sizeDelta = {1080, 170};
                bar.AddComponent<engine::Image>().raycastTarget = true;
                // The controller sits on the holder, not on the bar it hides. The holder stays
                // active, so the idle time can go on counting while the bar is inactive.
                hud_ = &holder.AddComponent<InGameHUDController>();
                hud_->_root = &bar;
                hud_->hudArea = &bar;
                hud_->hudText = &bar.CreateChild("HUDText").AddComponent<engine::Text>();
                bar.SetActive(false);
            },
            json);
    }
    void CustomisationDone() { Prefs().SetInt(kCharacterInitPrefKey, 1); }
    // Takes two frames, one for down and one for up, so each press adds a little to the times the
    // tests count.
    void Press(engine::Vec2 at) {
        engine::InputEvent event;
        event.position = at;
        event.type = engine::InputEvent::Type::PointerDown;
        engine_->GetInput().Push(event);
        engine_->Frame(engine::Engine::kStepSeconds);
        event.type = engine::InputEvent::Type::PointerUp;
        engine_->GetInput().Push(event);
        engine_->Frame(engine::Engine::kStepSeconds);
    }
    bool Shown() const { return hud_->IsShown(); }
    std::string Caption() const { return hud_->hudText.Get()->text; }

    // Points into the loaded chapter scene, which owns the controller. It is set while the scene
    // is built and must not be used once another scene has replaced it.
    InGameHUDController* hud_ = nullptr;
};

TEST_F(InGameHUDTest, StaysAwayBeforeTheFirstCustomisationThenShowsOnTheNextFrameWithTheChapter) {
    // The index counts from zero, so 2 is captioned "CH 3". It is set before the chapter is
    // entered, so the caption can pick it up.
    Data()._catalogData->_stories[0]._books[0]._currentChapterIndex = 2;
    EnterHudChapter();
    engine_->Advance(10);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(InGameHUDController::isInGameMenuActive());

    CustomisationDone();
    engine_->Frame(engine::Engine::kStepSeconds);  // the idle time kept counting meanwhile
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(InGameHUDController::isInGameMenuActive());
    EXPECT_EQ(Caption(), " LUMENFALL | BOOK 1 | CH 3");
}

TEST_F(InGameHUDTest, ShowsAfterTheIdleTimeAndAPressElsewhereHidesItOnceTheExitTimeHasPassed) {
    CustomisationDone();
    EnterHudChapter();
    engine_->Advance(3.9);
    EXPECT_FALSE(Shown());
    // 3.9 and 0.2 seconds make 4.1, which puts the idle time between 3.9 and 4.1.
    engine_->Advance(0.2);
    ASSERT_TRUE(Shown());

    // A press on the HUD itself keeps it.
    Press(kOnHUD);
    // Longer than the exit time, so a press on the HUD that armed the hide would show up here.
    engine_->Advance(6);
    EXPECT_TRUE(Shown());

    // A press on the story arms the hide; a second one does not restart it.
    Press(kOnStory);
    engine_->Advance(2);
    Press(kOnStory);
    // 2 and 1.8 seconds after the first story press the HUD is still there; 0.3 more takes it past
    // four seconds. Counted from the second press only about 2.1 would have passed, and it would
    // stay.
    engine_->Advance(1.8);
    EXPECT_TRUE(Shown());
    engine_->Advance(0.3);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(InGameHUDController::isInGameMenuActive());

    // Idle again: back after the idle time, and with no press since, it stays.
    engine_->Advance(4.1);
    ASSERT_TRUE(Shown());
    engine_->Advance(10);
    EXPECT_TRUE(Shown());
}

TEST_F(InGameHUDTest, APressWhileHiddenArmsTheHideSoAHUDShownAfterItHidesAgain) {
    CustomisationDone();
    EnterHudChapter();
    // The area is the bar; while it is hidden nothing there takes the press, so it arms the hide.
    Press(kOnHUD);
    EXPECT_FALSE(Shown());
    hud_->OnClickHUDArea();  // as an area that stays active would report it
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(hud_->tapOnHUD);
    // The tap on the HUD does not cancel a hide that is already armed: both flags are set
    // together, and the bar goes away when the exit time is over.
    EXPECT_TRUE(hud_->isReadyToHideHUD);
    engine_->Advance(4.2);
    EXPECT_FALSE(Shown());
}

TEST_F(InGameHUDTest, HomeSavesReportsTheChapterAndOpensTheCatalogueOnTheBookPanel) {
    CustomisationDone();
    EnterHudChapter();
    engine_->Advance(4.2);
    ASSERT_TRUE(Shown());
    Game().SetMusic(false);  // changed in the live records only, until a save

    hud_->OnStoryHomeButtonClick();
    EXPECT_TRUE(Game().GameToMainCatalog());
    // Read before the next frame, because that frame swaps the chapter scene, and the controller
    // with it, for the catalogue.
    EXPECT_EQ(hud_->chapterId, "Chapter 1: The Letter");
    EXPECT_FALSE(InGameHUDController::isInGameMenuActive());
    engine_->Frame(engine::Engine::kStepSeconds);
    EXPECT_EQ(engine_->Scenes().ActiveSceneName(), kCatalogSceneName);
    // The music switch was changed in memory only, so finding it in the file shows that the home
    // button saved.
    EXPECT_NE(ReadFile(ProgressFile()).find(R"("_isMusicOn": false)"), std::string::npos);
    const auto exits = EventsNamed("Story_Exited");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].dump().find("Chapter 1: The Letter") != std::string::npos, true) << exits[0].dump();
}

TEST_F(InGameHUDTest, TheCustomisationButtonRaisesItsEventAndHoldsTheStory) {
    EnterHudChapter();
    int raised = 0;
    // The check inside the callback fixes the order: subscribers run while the flag is still down,
    // and the flag is up when the click returns.
    auto connection = InGameHUDController::onOverarchingCustomization.Subscribe([&] {
        ++raised;
        EXPECT_FALSE(Game().isAnyUIEnableOverGame);  // raised first, the flag follows
    });
    hud_->OverarchingCustomizationButtonClick();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(Game().isAnyUIEnableOverGame);
}

// Each case starts the bar in the opposite state to the one wanted, so a command that did nothing
// would fail both.
struct CommandCase {
    const char* name;
    bool customised;
    bool startShown;
    bool wantShown;
};
const CommandCase kCommandCases[] = {
    {"customised_shows", true, false, true},
    {"not_customised_hides_at_once", false, true, false},
};
class InGameHUDCommand : public InGameHUDTest, public testing::WithParamInterface<CommandCase> {};

TEST_P(InGameHUDCommand, ShowsOrHidesTheHUDAndTheStoryGoesOn) {
    if (GetParam().customised) CustomisationDone();
    EnterHudChapter(R"({"version": 1, "blocks": [{"name": "Start", "commands": [
        {"type": "InGameHUD", "gameHUDController": "InGameHUD"}, {"type": "Record", "text": "after"}]}]})");
    // Sets the bar directly, past the controller and its timers, to give the command a known
    // starting state.
    hud_->_root.Get()->SetActive(GetParam().startShown);
    Run("Start");
    EXPECT_EQ(Shown(), GetParam().wantShown);
    EXPECT_EQ(Lines(), std::vector<std::string>{"after"});
}
INSTANTIATE_TEST_SUITE_P(Cases, InGameHUDCommand, testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InGameHUDTest, TheGemCounterShowsTheBalanceWithoutTakingTheOpenPopupSlot) {
    EnterHudChapter();
    auto& holder = engine_->Find("HUDCanvas")->CreateChild("GemHUD");
    auto& root = holder.CreateChild("Root");
    auto& gems = holder.AddComponent<InGameGemHUD>();
    gems._root = &root;
    gems.gemText = &root.CreateChild("GemText").AddComponent<engine::Text>();
    int announced = 0;
    // Counts every popup announcement. Entering and leaving the gem counter must add none, as it
    // shares the popup base but is not to count as an open popup.
    auto connection = UIPopUpBaseHandler::onPopUpLoad.Subscribe([&](UIPopUpBaseHandler*, bool) { ++announced; });

    gems.EnterState();
    EXPECT_EQ(gems.gemText.Get()->text, std::to_string(Game().Gems()));
    Game().SaveCurrency(5, 0, CurrencyConsume::Deduct);
    // The test asks for the refresh itself after the change. Comparing with the live balance keeps
    // it independent of the amount the game starts with.
    gems.UpdateHUDGem();
    EXPECT_EQ(gems.gemText.Get()->text, std::to_string(Game().Gems()));
    gems.ExitState();
    EXPECT_FALSE(gems.IsShown());
    EXPECT_EQ(announced, 0);
}

}  // namespace
}  // namespace game::testing_support
