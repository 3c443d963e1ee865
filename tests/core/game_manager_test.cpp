#include "core/game_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/manager_fixture.h"
#include "flowchart/music_manager.h"

namespace game {
namespace {

using testing::ElementsAre;
using namespace testing_support;

// Brings each test to the point where the managers exist and the analytics check is over. The base
// SetUp has to come first because it creates the folder and the engine that the other two steps
// use.
class GameManagerTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        LoadCatalog();
        WaitForAnalytics();
    }

    // Press and release get a frame each, so the frame of the press is already over when this
    // returns. A test that needs the state during that frame has to read it from an event handler
    // or push the key itself.
    void PressBack(engine::Key key = engine::Key::Back) {
        engine_->GetInput().Push({engine::InputEvent::Type::KeyDown, {}, key, {}});
        engine_->Frame(engine::Engine::kStepSeconds);
        engine_->GetInput().Push({engine::InputEvent::Type::KeyUp, {}, key, {}});
        engine_->Frame(engine::Engine::kStepSeconds);
    }

    // Gives only the parameters of the matching events, in the order they were written. The events
    // file is read again on each call, so the result is a snapshot.
    std::vector<nlohmann::ordered_json> EventsNamed(const std::string& name) const {
        std::vector<nlohmann::ordered_json> found;
        for (const auto& e : Events())
            if (e["event"] == name) found.push_back(e["params"]);
        return found;
    }
};

// The changes are given as positive amounts; consume decides whether they are added, subtracted or
// ignored.
struct CurrencyCase {
    const char* name;
    int gems, keys;  // balances before
    int changeGems, changeKeys;
    CurrencyConsume consume;
    int wantGems, wantKeys;
};
// Deduct has no floor: 0 keys less 1 gives -1. With None the 5 gems passed in are ignored, and the
// balance stays at 20.
const CurrencyCase kCurrencyCases[] = {
    {"deduct_last_key", 20, 1, 0, 1, CurrencyConsume::Deduct, 20, 0},
    {"deduct_without_key_goes_negative", 20, 0, 0, 1, CurrencyConsume::Deduct, 20, -1},
    {"none_changes_nothing", 20, 3, 5, 0, CurrencyConsume::None, 20, 3},
    {"add_both", 20, 3, 5, 2, CurrencyConsume::Add, 25, 5},
    {"deduct_premium_choice", 20, 3, 15, 0, CurrencyConsume::Deduct, 5, 3},
};
class SaveCurrency : public GameManagerTest, public testing::WithParamInterface<CurrencyCase> {};

TEST_P(SaveCurrency, ChangesTheLiveBalancesAtOnceAndTheFileAtTheEndOfTheFrame) {
    const CurrencyCase& c = GetParam();
    Game().SetGems(c.gems);
    Game().SetKeys(c.keys);
    // Taken after the balances are set and before the change, so that a difference found later
    // comes from SaveCurrency or the end of the frame.
    const std::string before = ReadFile(ProgressFile());
    Game().SaveCurrency(c.changeGems, c.changeKeys, c.consume);
    GetCurrency total = Game().GetTotalCurrency();
    EXPECT_EQ(total.GemsCount_, c.wantGems);
    EXPECT_EQ(total.KeysCount_, c.wantKeys);
    EXPECT_EQ(Data()._playerGameData->_keysCount, c.wantKeys);
    EXPECT_EQ(ReadFile(ProgressFile()), before);  // not before the frame is over
    engine_->Frame(engine::Engine::kStepSeconds);
    if (c.consume == CurrencyConsume::None) {
        EXPECT_EQ(ReadFile(ProgressFile()), before);  // nothing changed, nothing is written
        return;
    }
    PlayerData onDisk;
    ASSERT_TRUE(engine::json::Read(ReadFile(ProgressFile()), onDisk));
    EXPECT_EQ(onDisk.gameManagerData._gemsData, c.wantGems);
    EXPECT_EQ(onDisk.gameManagerData._keysData, c.wantKeys);
}
INSTANTIATE_TEST_SUITE_P(Cases, SaveCurrency, testing::ValuesIn(kCurrencyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, FirstFrameMarksTheBuildAndLogsIt) {
    // The line is logged in the first frame, which SetUp has already run. The capture therefore
    // starts first and the engine is started again under it.
    engine::log::Capture log;
    StartEngine();
    LoadCatalog();
    EXPECT_TRUE(Game()._isOptimizedBuild());
    EXPECT_EQ(Game().todaysDay, clock_->Now());
    EXPECT_EQ(log.Count(engine::log::Level::Info, "_isOptimizedBuild =]============== True"), 1u) << log.Text();
}

TEST_F(GameManagerTest, SessionsAreCountedTwoSecondsAfterStartPerCalendarDay) {
    // 1.8 s leaves room below the two-second mark for the frames SetUp has already run; the 0.3 s
    // that follow go past it.
    engine_->Advance(1.8);
    EXPECT_FALSE(Prefs().HasKey(kSessionCountKey));
    engine_->Advance(0.3);
    EXPECT_EQ(Prefs().GetInt(kDayCountKey), 1);
    // With nothing stored, the first run ends at day 1 and session 2, not session 1. A later run
    // on the same day goes on to 3, while the first run of a new day sets the session count to 1.
    EXPECT_EQ(Prefs().GetInt(kSessionCountKey), 2);
    EXPECT_EQ(Prefs().GetString(kDayCheckKey), engine::ShortDate(clock_->Now()));

    clock_->Advance(std::chrono::hours(3));  // later the same day
    StartEngine();
    LoadCatalog();
    engine_->Advance(2.1);
    EXPECT_EQ(Prefs().GetInt(kDayCountKey), 1);
    EXPECT_EQ(Prefs().GetInt(kSessionCountKey), 3);

    clock_->Advance(std::chrono::hours(24));  // the next calendar day
    StartEngine();
    LoadCatalog();
    engine_->Advance(2.1);
    EXPECT_EQ(Prefs().GetInt(kDayCountKey), 2);
    EXPECT_EQ(Prefs().GetInt(kSessionCountKey), 1);
}

TEST_F(GameManagerTest, DaysAreComparedAsShortDateText) {
    // What another day wrote in the same text counts as today; any other text is another day.
    Prefs().SetString(kDayCheckKey, engine::ShortDate(clock_->Now()));
    // Counts that tell the two outcomes apart: the same day keeps 5 and moves 3 to 4, another day
    // moves 5 to 6 and sets the sessions back to 1.
    Prefs().SetInt(kDayCountKey, 5);
    Prefs().SetInt(kSessionCountKey, 3);
    engine_->Advance(2.1);
    EXPECT_EQ(Prefs().GetInt(kDayCountKey), 5);
    EXPECT_EQ(Prefs().GetInt(kSessionCountKey), 4);

    // This is the clock's own date written in another format, so it counts as a different day.
    // Calling PlayerSessionData directly repeats the count without another two-second wait.
    Prefs().SetString(kDayCheckKey, "2026-03-10");
    Game().PlayerSessionData();
    EXPECT_EQ(Prefs().GetInt(kDayCountKey), 6);
    EXPECT_EQ(Prefs().GetInt(kSessionCountKey), 1);
}

TEST_F(GameManagerTest, SessionIsReportedWithDayAndSessionAsIntegers) {
    engine_->Advance(2.1);
    auto sent = EventsNamed("VONTA_Splash_Screen");
    ASSERT_EQ(sent.size(), 1u);
    // Comparing the dumped text also fixes the order of the keys and shows that the numbers are
    // not quoted.
    EXPECT_EQ(sent[0].dump(), R"({"day_No":1,"session_Number":2})");
}

TEST_F(GameManagerTest, ReloadedCatalogueCountsOneSessionAndRaisesBackOnce) {
    // Loading the scene again runs BuildManagers a second time. If the second GameManager stayed,
    // it could count another session and answer the same key press again.
    engine_->Scenes().LoadScene(kCatalogSceneName);
    engine_->Advance(3);
    EXPECT_EQ(Prefs().GetInt(kSessionCountKey), 2);
    EXPECT_EQ(engine_->FindObjectsOfType<GameManager>().size(), 1u);
    int raised = 0;
    auto connection = GameManager::onNativeBackButtonInGame.Subscribe([&] { ++raised; });
    PressBack();
    EXPECT_EQ(raised, 1);
}

// wantFlag is what NativeBackButtonClick gives while the in-game event is being raised, not after
// the press.
struct BackCase {
    const char* name;
    const char* scene;
    engine::Key key;
    bool wantFlag;
};
// Escape acts like Back. In the catalogue both events are still raised, but the flag stays unset.
const BackCase kBackCases[] = {
    {"chapter_back_key", "S1B1C1", engine::Key::Back, true},
    {"chapter_escape", "S1B1C1", engine::Key::Escape, true},
    {"catalogue", kCatalogSceneName, engine::Key::Back, false},
};
class BackKey : public GameManagerTest, public testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, RaisesInGameThenMainSceneEvent) {
    const BackCase& c = GetParam();
    engine_->Scenes().LoadScene(c.scene);
    engine_->Frame(engine::Engine::kStepSeconds);
    std::vector<std::string> order;
    // The handler reads the flag at the moment of the event, because it is already cleared when
    // PressBack returns.
    auto inGame = GameManager::onNativeBackButtonInGame.Subscribe(
        [&] { order.push_back(fmt::format("in_game flag={}", Game().NativeBackButtonClick())); });
    auto mainScene =
        GameManager::onNativeBackButtonOnMainScene.Subscribe([&] { order.push_back("main_scene"); });
    PressBack(c.key);
    // The flag is the press's own frame's: by the next one nothing answered it, and it is gone.
    EXPECT_THAT(order, ElementsAre(fmt::format("in_game flag={}", c.wantFlag), "main_scene"));
    EXPECT_FALSE(Game().NativeBackButtonClick());
}
INSTANTIATE_TEST_SUITE_P(Cases, BackKey, testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing in this chapter answers the press: it lasts its own frame and is gone the next, so it
// cannot act screens later.
TEST_F(GameManagerTest, AnUnansweredBackPressIsDroppedAfterItsFrame) {
    engine_->Scenes().LoadScene("S1B1C1");
    engine_->Frame(engine::Engine::kStepSeconds);
    // Pushed by hand because PressBack runs a second frame, after which the flag would be gone
    // before the first check.
    engine_->GetInput().Push({engine::InputEvent::Type::KeyDown, {}, engine::Key::Back, {}});
    engine_->Frame(engine::Engine::kStepSeconds);
    EXPECT_TRUE(Game().NativeBackButtonClick());
    engine_->Frame(engine::Engine::kStepSeconds);
    EXPECT_FALSE(Game().NativeBackButtonClick());
}

TEST_F(GameManagerTest, SteadyThirtyFramesPerSecondReportsThirty) {
    // 360 frames of 1/30 s make 12 s: long enough for the reports at 1 s and 11 s, too short for
    // one at 21 s.
    for (int frame = 0; frame < 30 * 12; ++frame) engine_->Frame(1.0 / 30.0);
    EXPECT_NEAR(Game().fps, 30.0, 1e-6);
    auto reports = EventsNamed("Average_FPS");
    // Reports at 1 s and every 10 s after: the first while the average still settles.
    ASSERT_EQ(reports.size(), 2u);
    // The two reports differ in type: a rate with a fraction is sent as text, which
    // get<std::string> requires, while the settled rate is sent as the number 30.
    EXPECT_GT(std::stod(reports[0]["fps_Value"].get<std::string>()), 30.5);
    EXPECT_EQ(reports[1]["fps_Value"], 30);
}

TEST_F(GameManagerTest, FrameRateTextHasUpToSevenSignificantDigits) {
    // The rate is the inverse of deltaTime, here 59.8. Any rounding error of the double lies
    // beyond seven digits and does not show in the text.
    Game().deltaTime = 1.0 / 59.8;
    Game().AverageFPSCalculate();
    auto reports = EventsNamed("Average_FPS");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["fps_Value"], "59.8");
}

TEST_F(GameManagerTest, ReloadCatalogueSavesLoadsAndReportsTheChapter) {
    engine_->Scenes().LoadScene("S1B1C1");
    engine_->Frame(engine::Engine::kStepSeconds);
    Game().isAnyUIEnableOverGame = true;
    // Takes the starting 20 gems to 16. On its own this change would reach the file only at the
    // end of the frame.
    Game().SaveCurrency(4, 0, CurrencyConsume::Deduct);
    Game().ReloadCatlogScene();
    EXPECT_FALSE(Game().isAnyUIEnableOverGame);
    EXPECT_EQ(Game().chapterId, "Chapter 1: The Letter");
    // No frame has run since the change, so finding 16 here means that the reload itself wrote the
    // file.
    PlayerData onDisk;
    ASSERT_TRUE(engine::json::Read(ReadFile(ProgressFile()), onDisk));
    EXPECT_EQ(onDisk.gameManagerData._gemsData, 16);
    auto exits = EventsNamed("Story_Exited");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0]["chapter_ID"], "Chapter 1: The Letter");

    // The save and the exit event are there as soon as the call returns; the scene change is
    // checked after one more frame.
    engine_->Frame(engine::Engine::kStepSeconds);
    EXPECT_EQ(engine_->Scenes().ActiveSceneName(), kCatalogSceneName);
}

TEST_F(GameManagerTest, ReloadCatalogueSilencesTheStoryMusic) {
    engine_->Scenes().LoadScene("S1B1C1");
    engine_->Frame(engine::Engine::kStepSeconds);
    audio_->AddClip("theme", 30);
    flowchart::MusicManager& music = flowchart::MusicManager::GetOrCreate(*engine_);
    music.PlayMusic("theme", true, 0, 0);
    // Makes sure the music is audible beforehand, otherwise the zero volume below would prove
    // nothing.
    ASSERT_FLOAT_EQ(music.MusicSource()->Volume(), 1.0f);
    Game().ReloadCatlogScene();
    // The manager has to hold the instance that was already playing; silencing another one would
    // leave the story music on.
    EXPECT_EQ(Game().musicManager.Get(), &music);
    EXPECT_FLOAT_EQ(music.MusicSource()->Volume(), 0.0f);
}

TEST_F(GameManagerTest, ReloadAfterTheLastChapterReportsAnEmptyChapter) {
    // The catalogue has three chapters with indexes 0 to 2, so 3 means that the last one is
    // finished. No chapter belongs to it, and the id comes out empty.
    Data()._catalogData->_stories[0]._books[0]._currentChapterIndex = 3;
    Game().ReloadCatlogScene();
    EXPECT_EQ(Game().chapterId, "");
}

TEST_F(GameManagerTest, BlockCallRecordsTheBlockAndReportsProgression) {
    // Index 1 is the second chapter. This event carries its scene-style id S1B1C2, whereas
    // Story_Exited carries the chapter's title under the same key.
    Data()._catalogData->_stories[0]._books[0]._currentChapterIndex = 1;
    Game().OnBlockCalled("Kitchen");
    EXPECT_EQ(Game().LastBlockName(), "Kitchen");
    auto sent = EventsNamed("Chapter_Progression");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dump(), R"({"chapter_ID":"S1B1C2","block_Name":"Kitchen"})");
}

TEST_F(GameManagerTest, InternetIsAvailableOverCarrierOrLocalNetwork) {
    const std::pair<engine::Reachability, bool> cases[] = {
        {engine::Reachability::NotReachable, false},
        {engine::Reachability::ViaCarrierDataNetwork, true},
        {engine::Reachability::ViaLocalAreaNetwork, true},
    };
    for (auto [reachability, want] : cases) {
        // The network changes between calls on the same manager, so an answer remembered from an
        // earlier call would fail here.
        device_->SetInternetReachability(reachability);
        EXPECT_EQ(Game().checkInternetAvailability(), want) << static_cast<int>(reachability);
    }
}

TEST_F(GameManagerTest, PropertiesReadAndWriteTheLiveRecords) {
    Game().SetMusic(false);
    Game().SetParallaxEnable(false);
    Game().SetResetGame(true);
    // Refers to the record itself, so the checks see what the setters wrote without a save or a
    // frame in between.
    const PlayerGameDataSO& state = *Data()._playerGameData;
    EXPECT_FALSE(state._isMusicOn);
    EXPECT_FALSE(state._isParallaxEnable);
    EXPECT_TRUE(state._isResetChapter);
    EXPECT_TRUE(Game().SFX());
    EXPECT_TRUE(Game().ChapterEnd());
}

}  // namespace
}  // namespace game
