#include "analytics/ui_analytics_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "core/manager_fixture.h"

namespace game {
namespace {

using testing::ElementsAre;
using namespace testing_support;
using engine::log::Level;

struct IntegerCase {
    const char* text;
    std::optional<int> want;
};
const IntegerCase kIntegerCases[] = {
    {"3", 3},
    {" 7", 7},
    {"\t42 \n", 42},
    {"+5", 5},
    {"-3", -3},
    {"007", 7},
    {"-10", std::nullopt},
    {" -10 ", std::nullopt},
    {"-9", -9},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"2147483648", std::nullopt},
    {"59.8", std::nullopt},
    {"1e3", std::nullopt},
    {"", std::nullopt},
    {"  ", std::nullopt},
    {"-", std::nullopt},
    {"1 2", std::nullopt},
    {"0x10", std::nullopt},
    {"+-1", std::nullopt},
    {"Chapter 1", std::nullopt},
};

TEST(AnalyticsIntegerValue, ThirtyTwoBitDecimalsExceptMinusTen) {
    for (const IntegerCase& c : kIntegerCases)
        EXPECT_EQ(AnalyticsIntegerValue(c.text), c.want) << '"' << c.text << '"';
}

class UIAnalyticsManagerTest : public ManagerTest {
protected:
    UIAnalyticsManager& Sender() { return UIAnalyticsManager::uiAnalyticsManager(); }
};

TEST_F(UIAnalyticsManagerTest, EventBeforeReadyIsDroppedWithOneLine) {
    analytics_->ForceDependencyStatus(engine::DependencyStatus::UnavailableOther);
    LoadCatalog();
    engine::log::Capture log;
    Sender().setStory_ExitedEvent("Chapter 1: The Letter");
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(log.Count(Level::Info, "Story_Exited"), 1u) << log.Text();
    EXPECT_EQ(log.Count(Level::Info, "not ready"), 1u) << log.Text();
}

TEST_F(UIAnalyticsManagerTest, EventsFileShowsWhatWasSentInOrderWithIntegersOrText) {
    LoadCatalog();
    WaitForAnalytics();
    engine::log::Capture log;
    Sender().setStory_ExitedEvent("Chapter 1: The Letter");
    Sender().setAverageFPSEvent("59.8");
    Sender().setVONTA_Splash_ScreenEvent("3", "2");
    Sender().setEvent(EventName::Choice_Made(),
                      {{"chapter_ID", "-10"}, {"block_Name", " 7"}, {"gems_Spent", "0"}});
    Sender().setChoice_MadeEvent("S1B1C1", "Kitchen", "15");
    Sender().setFirst_Premium_Choice("Kitchen", "15");
    Sender().setLoading_TimeEvent("1.35");
    Sender().setScreenEvent("Catalog_Screen");

    std::vector<std::string> lines;
    for (const auto& event : Events()) lines.push_back(event.dump());
    EXPECT_THAT(
        lines,
        ElementsAre(
            R"({"event":"Story_Exited","params":{"chapter_ID":"Chapter 1: The Letter"}})",
            R"({"event":"Average_FPS","params":{"fps_Value":"59.8"}})",
            R"({"event":"VONTA_Splash_Screen","params":{"day_No":3,"session_Number":2}})",
            R"({"event":"Choice_Made","params":{"chapter_ID":"-10","block_Name":7,"gems_Spent":0}})",
            R"({"event":"Choice_Made","params":{"chapter_ID":"S1B1C1","block_Name":"Kitchen","gems_Spent":15}})",
            R"({"event":"First_Premium_Choice","params":{"chapter_ID_NodeName":"Kitchen","product_Id":15}})",
            R"({"event":"Loading_Time","params":{"loading_Time":"1.35"}})",
            R"({"event":"Catalog_Screen","params":{}})"));
    EXPECT_EQ(log.Count(Level::Info, "sent"), 8u) << log.Text();
}

TEST_F(UIAnalyticsManagerTest, EveryOperationSendsItsOwnName) {
    LoadCatalog();
    WaitForAnalytics();
    UIAnalyticsManager& s = Sender();
    const std::pair<std::function<void()>, const char*> operations[] = {
        {[&] { s.setSplash_to_MainMenuEvent("1", "1"); }, "Splash_to_MainMenu"},
        {[&] { s.setStory_EnterEvent("c"); }, "Story_Enter"},
        {[&] { s.setChapter_ProgressionEvent("c", "b"); }, "Chapter_Progression"},
        {[&] { s.setStory_ResetEvent("c"); }, "Story_Reset"},
        {[&] { s.setChapter_1_UnlockEvent(); }, "Chapter_1_Unlock"},
        {[&] { s.setChapter_1_CompletedEvent(); }, "Chapter_1_Completed"},
        {[&] { s.setChapter_2_UnlockEvent("x"); }, "Chapter_2_Unlock"},
        {[&] { s.setChapter_2_CompletedEvent("x"); }, "Chapter_2_Completed"},
        {[&] { s.setChapter_3_UnlockEvent("x"); }, "Chapter_3_Unlock"},
        {[&] { s.setChapter_3_CompletedEvent("x"); }, "Chapter_3_Completed"},
        {[&] { s.setChapter_4_UnlockEvent("x"); }, "Chapter_4_Unlock"},
        {[&] { s.setChapter_4_CompletedEvent("x"); }, "Chapter_4_Completed"},
        {[&] { s.setChapter_5_UnlockEvent("x"); }, "Chapter_5_Unlock"},
        {[&] { s.setChapter_5_CompletedEvent("x"); }, "Chapter_5_Completed"},
        {[&] { s.setChapter_6_UnlockEvent("x"); }, "Chapter_6_Unlock"},
        {[&] { s.setChapter_6_CompletedEvent("x"); }, "Chapter_6_Completed"},
        {[&] { s.setFTUE_Game_LaunchEvent("x"); }, "FTUE_Game_Launch"},
        {[&] { s.setFTUE_Loading_Screen(); }, "FTUE_Loading_Screen"},
        {[&] { s.setFTUE_Catlog_EnteredEvent("x"); }, "FTUE_Catalog_Entered"},
        {[&] { s.setFTUE_Story_ClickedEvent("x"); }, "FTUE_Story_Clicked"},
        {[&] { s.setFTUE_ChoiceMadeEvent(); }, "FTUE_ChoiceMade"},
        {[&] { s.setFTUE_Chapter_1_EnteredEvent(); }, "FTUE_Chapter_1_Entered"},
    };
    for (const auto& [operation, name] : operations) operation();
    auto events = Events();
    ASSERT_EQ(events.size(), std::size(operations));
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i]["event"], operations[i].second);
    // Screens go without parameters, whatever text their wrapper was given.
    EXPECT_TRUE(events.back()["params"].empty());
}

TEST_F(UIAnalyticsManagerTest, StandInSendsBeforeAnySenderExists) {
    auto& scene = engine_->Scenes().Persistent();
    scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    engine_->Frame(engine::Engine::kStepSeconds);
    WaitForAnalytics();
    Sender().setStory_ResetEvent("Chapter 2");
    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["params"]["chapter_ID"], "Chapter 2");
}

}  // namespace
}  // namespace game
