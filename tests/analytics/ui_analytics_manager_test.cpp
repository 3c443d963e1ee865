/*
 * Follows analytics events from the sender's methods to the events file. Before the service is
 * ready, events wait in a bounded queue; once it is, they go out in order ahead of newer ones, and
 * after a failed start they are dropped. The tests also fix how a parameter's text becomes either
 * a JSON integer or a string, and the exact line each listed operation writes. Tests of the queue
 * start the manager themselves, after raising events; the others load the catalogue first.
 */
#include "analytics/ui_analytics_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "analytics/analytics_outbox.h"
#include "engine/files.h"
#include "core/manager_fixture.h"

namespace game {
namespace {

using testing::ElementsAre;
using namespace testing_support;
using engine::log::Level;

struct IntegerCase {
    const char* text;
    // Empty means the text is not taken as an integer and is sent as a string.
    std::optional<int> want;
};
// Surrounding white space, a plus sign and leading zeros are accepted: "\t42 \n" gives 42 and
// "007" gives 7. Fractions, exponents, hex and inner spaces are not. "-10" is refused even with
// spaces around it, while "-9" passes. 2147483648 is one past the largest 32-bit value. The
// smallest is written as a subtraction because its digits without the sign do not fit an int.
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
    // Looked up on each call rather than stored, because the current sender can change with the
    // scene.
    UIAnalyticsManager& Sender() { return UIAnalyticsManager::uiAnalyticsManager(); }

    // Starts the analytics manager on its own, after the events of a test were raised.
    void StartAnalytics() {
        // Goes into the persistent scene without the catalogue, which lets a test decide what has
        // been raised before analytics starts.
        engine_->Scenes().Persistent().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
        engine_->Frame(engine::Engine::kStepSeconds);
        WaitForAnalytics();
    }
    std::vector<std::string> EventNames() const {
        // Keeps the order of the events file, so comparing names also checks the order of sending.
        std::vector<std::string> names;
        for (const auto& event : Events()) names.push_back(event["event"]);
        return names;
    }
};

// Mixes screens with a parameter event to show that both kinds share one queue: sent separately,
// Story_Exited could not land between the two screens.
TEST_F(UIAnalyticsManagerTest, EventsBeforeReadyAreHeldAndSentInOrderOnceItIs) {
    engine::log::Capture log;
    Sender().setScreenEvent("FTUE_Game_Launch");
    Sender().setStory_ExitedEvent("Chapter 1: The Letter");
    Sender().setScreenEvent("FTUE_Catalog_Entered");
    EXPECT_TRUE(Events().empty());
    // Nothing is lost while waiting: three calls give three held events and three log lines.
    EXPECT_EQ(HeldAnalyticsEventCount(), 3u);
    EXPECT_EQ(log.Count(Level::Info, "not ready"), 3u) << log.Text();

    StartAnalytics();
    // Raised after the start, so it has to come out behind the three held ones.
    Sender().setScreenEvent("Catalog_Screen");
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"FTUE_Game_Launch", "Story_Exited", "FTUE_Catalog_Entered", "Catalog_Screen"}));
    EXPECT_EQ(Events()[1]["params"]["chapter_ID"], "Chapter 1: The Letter");
    // Sending empties the queue, so the held events cannot go out a second time.
    EXPECT_EQ(HeldAnalyticsEventCount(), 0u);
}

TEST_F(UIAnalyticsManagerTest, PastTheBoundTheOldestHeldEventsAreDroppedWithALine) {
    engine::log::Capture log;
    // Three more than the queue holds. The values run from 0 to the bound plus 2, so 0, 1 and 2
    // are pushed out and 3 becomes the oldest one left.
    const int raised = static_cast<int>(kMaxHeldAnalyticsEvents) + 3;
    for (int i = 0; i < raised; ++i) Sender().setAverageFPSEvent(std::to_string(i));
    EXPECT_EQ(HeldAnalyticsEventCount(), kMaxHeldAnalyticsEvents);
    // One warning for each dropped event, not one for the whole overflow.
    EXPECT_EQ(log.Count(Level::Warning, "the oldest"), 3u) << log.Text();

    StartAnalytics();
    auto events = Events();
    ASSERT_EQ(events.size(), kMaxHeldAnalyticsEvents);
    // Compared with a number, since the text "3" is sent as an integer.
    EXPECT_EQ(events.front()["params"]["fps_Value"], 3);
    EXPECT_EQ(events.back()["params"]["fps_Value"], raised - 1);
}

TEST_F(UIAnalyticsManagerTest, AFailedStartDropsWhatWasHeldAndEverythingAfter) {
    // The failure is set before the manager exists, so its one check ends in it.
    analytics_->ForceDependencyStatus(engine::DependencyStatus::UnavailableOther);
    engine::log::Capture log;
    Sender().setStory_ExitedEvent("Chapter 1: The Letter");
    StartAnalytics();
    EXPECT_EQ(log.Count(Level::Info, "1 held events are dropped"), 1u) << log.Text();
    // After the failure an event is dropped at once instead of being held; the count of 0 below
    // confirms it.
    Sender().setScreenEvent("Catalog_Screen");
    EXPECT_EQ(log.Count(Level::Info, "Analytics is off: screen Catalog_Screen is dropped"), 1u) << log.Text();
    EXPECT_EQ(HeldAnalyticsEventCount(), 0u);
    EXPECT_TRUE(Events().empty());
}

TEST_F(UIAnalyticsManagerTest, EventsFileShowsWhatWasSentInOrderWithIntegersOrText) {
    LoadCatalog();
    WaitForAnalytics();
    engine::log::Capture log;
    Sender().setStory_ExitedEvent("Chapter 1: The Letter");
    // A fraction is not an integer, so it arrives as the string "59.8".
    Sender().setAverageFPSEvent("59.8");
    Sender().setVONTA_Splash_ScreenEvent("3", "2");
    // One event with all three outcomes: "-10" stays text, " 7" becomes the number 7 without its
    // space, and "0" becomes 0.
    Sender().setEvent(EventName::Choice_Made(),
                      {{"chapter_ID", "-10"}, {"block_Name", " 7"}, {"gems_Spent", "0"}});
    Sender().setChoice_MadeEvent("S1B1C1", "Kitchen", "15");
    Sender().setFirst_Premium_Choice("Kitchen", "15");
    Sender().setLoading_TimeEvent("1.35");
    Sender().setScreenEvent("Catalog_Screen");

    std::vector<std::string> lines;
    // Whole lines are compared, so a number sent as a string, or parameters in another order,
    // would fail.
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
    // One log line per event, eight calls in all; the capture began after the start, so start-up
    // lines are not in it.
    EXPECT_EQ(log.Count(Level::Info, "sent"), 8u) << log.Text();
}

TEST_F(UIAnalyticsManagerTest, AnEventTheServiceDidNotRecordIsLoggedAsNotSent) {
    LoadCatalog();
    WaitForAnalytics();
    // Switched off only after the start succeeded: the manager still counts as ready and passes
    // events on, but the service records none. This differs from a failed start, where the events
    // never reach it.
    analytics_->SetAnalyticsCollectionEnabled(false);  // the service drops what it is given
    engine::log::Capture log;
    Sender().setStory_ExitedEvent("Chapter 1: The Letter");
    Sender().setScreenEvent("Catalog_Screen");
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(log.Count(Level::Info, "Analytics event Story_Exited not sent"), 1u) << log.Text();
    EXPECT_EQ(log.Count(Level::Info, "Analytics screen Catalog_Screen not sent"), 1u) << log.Text();
}

// Each operation's whole line in the events file: its event or screen name, and its parameters
// with their names, in order. No event carries character_Name, key_Spent, story_Id or
// chapter_Id_Last_Unlocked, and a screen wrapper drops the text it is given.
TEST_F(UIAnalyticsManagerTest, EveryOperationSendsItsOwnNameAndParameters) {
    LoadCatalog();
    WaitForAnalytics();
    // The lambdas below capture this reference, which is valid because they all run before the
    // test ends and no scene is loaded in between.
    UIAnalyticsManager& s = Sender();
    // The one-letter arguments are not integers, so they come out as strings, which also shows
    // which argument lands under which name. The two calls with day and session use digits and
    // give numbers.
    const std::pair<std::function<void()>, const char*> operations[] = {
        {[&] { s.setVONTA_Splash_ScreenEvent("4", "1"); },
         R"({"event":"VONTA_Splash_Screen","params":{"day_No":4,"session_Number":1}})"},
        {[&] { s.setSplash_to_MainMenuEvent("1", "3"); },
         R"({"event":"Splash_to_MainMenu","params":{"day_No":1,"session_Number":3}})"},
        {[&] { s.setStory_EnterEvent("c"); }, R"({"event":"Story_Enter","params":{"chapter_ID":"c"}})"},
        {[&] { s.setChoice_MadeEvent("c", "b", "g"); },
         R"({"event":"Choice_Made","params":{"chapter_ID":"c","block_Name":"b","gems_Spent":"g"}})"},
        {[&] { s.setChapter_ProgressionEvent("c", "b"); },
         R"({"event":"Chapter_Progression","params":{"chapter_ID":"c","block_Name":"b"}})"},
        {[&] { s.setStory_ExitedEvent("c"); }, R"({"event":"Story_Exited","params":{"chapter_ID":"c"}})"},
        {[&] { s.setStory_ResetEvent("c"); }, R"({"event":"Story_Reset","params":{"chapter_ID":"c"}})"},
        {[&] { s.setAverageFPSEvent("f"); }, R"({"event":"Average_FPS","params":{"fps_Value":"f"}})"},
        {[&] { s.setLoading_TimeEvent("t"); }, R"({"event":"Loading_Time","params":{"loading_Time":"t"}})"},
        {[&] { s.setFirst_Premium_Choice("n", "p"); },
         R"({"event":"First_Premium_Choice","params":{"chapter_ID_NodeName":"n","product_Id":"p"}})"},
        {[&] { s.setChapter_1_UnlockEvent(); }, R"({"event":"Chapter_1_Unlock","params":{}})"},
        {[&] { s.setChapter_1_CompletedEvent(); }, R"({"event":"Chapter_1_Completed","params":{}})"},
        {[&] { s.setChapter_2_UnlockEvent("x"); }, R"({"event":"Chapter_2_Unlock","params":{}})"},
        {[&] { s.setChapter_2_CompletedEvent("x"); }, R"({"event":"Chapter_2_Completed","params":{}})"},
        {[&] { s.setChapter_3_UnlockEvent("x"); }, R"({"event":"Chapter_3_Unlock","params":{}})"},
        {[&] { s.setChapter_3_CompletedEvent("x"); }, R"({"event":"Chapter_3_Completed","params":{}})"},
        {[&] { s.setChapter_4_UnlockEvent("x"); }, R"({"event":"Chapter_4_Unlock","params":{}})"},
        {[&] { s.setChapter_4_CompletedEvent("x"); }, R"({"event":"Chapter_4_Completed","params":{}})"},
        {[&] { s.setChapter_5_UnlockEvent("x"); }, R"({"event":"Chapter_5_Unlock","params":{}})"},
        {[&] { s.setChapter_5_CompletedEvent("x"); }, R"({"event":"Chapter_5_Completed","params":{}})"},
        {[&] { s.setChapter_6_UnlockEvent("x"); }, R"({"event":"Chapter_6_Unlock","params":{}})"},
        {[&] { s.setChapter_6_CompletedEvent("x"); }, R"({"event":"Chapter_6_Completed","params":{}})"},
        {[&] { s.setFTUE_Game_LaunchEvent("x"); }, R"({"event":"FTUE_Game_Launch","params":{}})"},
        {[&] { s.setFTUE_Loading_Screen(); }, R"({"event":"FTUE_Loading_Screen","params":{}})"},
        {[&] { s.setFTUE_Catlog_EnteredEvent("x"); }, R"({"event":"FTUE_Catalog_Entered","params":{}})"},
        {[&] { s.setFTUE_Story_ClickedEvent("x"); }, R"({"event":"FTUE_Story_Clicked","params":{}})"},
        {[&] { s.setFTUE_ChoiceMadeEvent(); }, R"({"event":"FTUE_ChoiceMade","params":{}})"},
        {[&] { s.setFTUE_Chapter_1_EnteredEvent(); }, R"({"event":"FTUE_Chapter_1_Entered","params":{}})"},
    };
    std::vector<std::string> want;
    // The expected lines are collected in the loop that makes the calls, so both lists have the
    // same order by construction.
    for (const auto& [operation, line] : operations) {
        operation();
        want.push_back(line);
    }
    std::vector<std::string> lines;
    for (const auto& event : Events()) lines.push_back(event.dump());
    // Comparing the full lists also catches an operation that sends nothing or sends twice.
    EXPECT_EQ(lines, want);
}

// The chapter progression, sent for every block the story enters, keeps the part of its line
// that stays in a chapter: the lines stay what the JSON library writes, byte for byte, when the
// chapter changes, when a block name goes as a number, and when a text needs the library's forms.
TEST_F(UIAnalyticsManagerTest, ChapterProgressionLinesFollowTheChapterByteForByte) {
    LoadCatalog();
    WaitForAnalytics();
    // The order of the rows is the test. The first two share a chapter, the third changes it, and
    // S1B1C2 returns after "12" and again after the accented name, so a chapter part kept too long
    // would show up in the next line. "12" goes out as a number, " 7" as 7, and "-10" as text. The
    // quote and backslash need JSON escapes, and the \xC3 pairs are accented letters in UTF-8.
    const std::pair<const char*, const char*> sent[] = {
        {"S1B1C1", "Kitchen"},     {"S1B1C1", "Cellar"},   {"S1B1C2", "Kitchen"},  // a new chapter's part
        {"S1B1C2", " 7"},          {"S1B1C2", "-10"},      {"12", "Attic"},        // numbers and text
        {"S1B1C2", "Say \"hi\"\\"}, {"Caf\xC3\xA9", "Yard"}, {"S1B1C2", "Cr\xC3\xA8me"},
        {"S1B1C2", "Kitchen"},
    };
    std::string want;
    for (const auto& [chapter, block] : sent) {
        Sender().setChapter_ProgressionEvent(chapter, block);
        // The ordered type keeps insertion order; the library's default object would sort
        // block_Name ahead of chapter_ID.
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& [name, value] : {std::pair{"chapter_ID", chapter}, std::pair{"block_Name", block}}) {
            // Uses the same conversion that the first test pins down, so the expected line turns
            // the same texts into numbers.
            if (std::optional<int> number = AnalyticsIntegerValue(value)) {
                params[name] = *number;
            } else {
                params[name] = value;
            }
        }
        nlohmann::ordered_json event;
        event["event"] = "Chapter_Progression";
        event["params"] = std::move(params);
        // An indent of -1 gives a single compact line, false leaves UTF-8 letters unescaped, and
        // the replace handler substitutes invalid bytes instead of throwing.
        want += event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    }
    // Pushes out buffered lines first, because the next line reads the file directly.
    analytics_->Flush();
    // A missing file reads as empty text, so it fails as a mismatch.
    EXPECT_EQ(engine::ReadText(folder_ / engine::kAnalyticsEventsFileName).value_or(""), want);
}

// The service is ready (its worker said so) but the manager has not sent what it held yet.
TEST_F(UIAnalyticsManagerTest, AChapterProgressionGoesAfterTheEventsHeldBeforeIt) {
    // Raised before any manager exists, so this event and the screen after it are both held.
    Sender().setChapter_ProgressionEvent("S1B1C1", "Start");
    Sender().setScreenEvent("FTUE_Game_Launch");
    engine_->Scenes().Persistent().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    engine_->Frame(engine::Engine::kStepSeconds);
    // No frame runs after this wait. The worker has set the ready flag, but the manager has had no
    // turn to send the two held events, which the count of 2 below confirms.
    analytics_->WaitForDependencyCheck();
    ASSERT_TRUE(AnalyticsManager::analyticsInitialized());
    ASSERT_EQ(HeldAnalyticsEventCount(), 2u);
    // Ready by the flag, yet it must not overtake the queue: this call has to leave the two older
    // events in front of its own line.
    Sender().setChapter_ProgressionEvent("S1B1C1", "Kitchen");
    std::vector<std::string> lines;
    for (const auto& event : Events()) lines.push_back(event.dump());
    EXPECT_THAT(lines, ElementsAre(R"({"event":"Chapter_Progression","params":{"chapter_ID":"S1B1C1","block_Name":"Start"}})",
                                   R"({"event":"FTUE_Game_Launch","params":{}})",
                                   R"({"event":"Chapter_Progression","params":{"chapter_ID":"S1B1C1","block_Name":"Kitchen"}})"));
}

// The catalogue is never loaded, so no scene holds a sender component. The static accessor still
// has to return a usable object, and an event sent through it must reach the file.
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
