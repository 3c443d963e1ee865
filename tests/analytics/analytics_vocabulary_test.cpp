/*
 * Pins the text behind each listed analytics event, parameter and screen name. Three tables pair a
 * factory function with its expected text, and one template compares them row by row. A last test
 * shows that a factory returns a fresh object each time, so changing one copy cannot alter
 * another.
 */
#include "analytics/analytics_vocabulary.h"

#include <gtest/gtest.h>

namespace {

using game::EventName;
using game::EventParameter;
using game::Screens;

// Each name's text is what the analytics service receives; a typo here silently splits a
// dashboard, so the texts are checked against the reported names one by one.
template <class Name>
struct NameCase {
    // A pointer to the factory rather than a ready value: the table names the function, and the
    // call happens inside the test.
    Name (*make)();
    const char* text;
};

// The tables are written by hand, so a new name is checked only after it gets a row here.
const NameCase<EventName> kEvents[] = {
    {EventName::VONTA_Splash_Screen, "VONTA_Splash_Screen"},
    {EventName::Splash_to_MainMenu, "Splash_to_MainMenu"},
    {EventName::Story_Enter, "Story_Enter"},
    {EventName::Story_Exited, "Story_Exited"},
    {EventName::Story_Reset, "Story_Reset"},
    {EventName::Choice_Made, "Choice_Made"},
    {EventName::Chapter_Progression, "Chapter_Progression"},
    {EventName::First_Premium_Choice, "First_Premium_Choice"},
    {EventName::Average_FPS, "Average_FPS"},
    {EventName::Loading_Time, "Loading_Time"},
    {EventName::Chapter_Rating, "Chapter_Rating"},
};

// The mixed capitals are part of the texts: "chapter_ID" and "chapter_Id_Last_Unlocked" differ in
// the case of "ID", and the comparison is exact.
const NameCase<EventParameter> kParameters[] = {
    {EventParameter::chapter_ID, "chapter_ID"},
    {EventParameter::block_Name, "block_Name"},
    {EventParameter::gems_Spent, "gems_Spent"},
    {EventParameter::chapter_ID_NodeName, "chapter_ID_NodeName"},
    {EventParameter::product_Id, "product_Id"},
    {EventParameter::day_No, "day_No"},
    {EventParameter::session_Number, "session_Number"},
    {EventParameter::fps_Value, "fps_Value"},
    {EventParameter::loading_Time, "loading_Time"},
    {EventParameter::character_Name, "character_Name"},
    {EventParameter::key_Spent, "key_Spent"},
    {EventParameter::story_Id, "story_Id"},
    {EventParameter::chapter_Id_Last_Unlocked, "chapter_Id_Last_Unlocked"},
};

// The text reads "FTUE_Catalog_Entered" even though the matching player flag and sender method
// spell it "Catlog"; the reported text must not follow them.
const NameCase<Screens> kScreens[] = {
    {Screens::Catalog_Screen, "Catalog_Screen"},
    {Screens::Coming_Soon, "Coming_Soon"},
    {Screens::FTUE_Game_Launch, "FTUE_Game_Launch"},
    {Screens::FTUE_Catalog_Entered, "FTUE_Catalog_Entered"},
    {Screens::FTUE_Story_Clicked, "FTUE_Story_Clicked"},
    {Screens::FTUE_Loading_Screen, "FTUE_Loading_Screen"},
    {Screens::FTUE_Chapter_1_Entered, "FTUE_Chapter_1_Entered"},
    {Screens::FTUE_ChoiceMade, "FTUE_ChoiceMade"},
    {Screens::Chapter_1_Unlock, "Chapter_1_Unlock"},
    {Screens::Chapter_1_Completed, "Chapter_1_Completed"},
    {Screens::Chapter_2_Unlock, "Chapter_2_Unlock"},
    {Screens::Chapter_2_Completed, "Chapter_2_Completed"},
    {Screens::Chapter_3_Unlock, "Chapter_3_Unlock"},
    {Screens::Chapter_3_Completed, "Chapter_3_Completed"},
    {Screens::Chapter_4_Unlock, "Chapter_4_Unlock"},
    {Screens::Chapter_4_Completed, "Chapter_4_Completed"},
    {Screens::Chapter_5_Unlock, "Chapter_5_Unlock"},
    {Screens::Chapter_5_Completed, "Chapter_5_Completed"},
    {Screens::Chapter_6_Unlock, "Chapter_6_Unlock"},
    {Screens::Chapter_6_Completed, "Chapter_6_Completed"},
};

// Taking the array by reference lets the compiler deduce both the name type and N, so added rows
// are covered without a count to maintain.
template <class Name, std::size_t N>
void ExpectTexts(const NameCase<Name> (&cases)[N]) {
    // A mismatch does not stop the loop, so one run reports all wrong texts in a table.
    for (const auto& c : cases) EXPECT_EQ(c.make().Value(), c.text);
}

TEST(AnalyticsVocabulary, EveryNameCarriesItsText) {
    ExpectTexts(kEvents);
    ExpectTexts(kParameters);
    ExpectTexts(kScreens);
}

TEST(AnalyticsVocabulary, EachReadIsASeparateObject) {
    // Not const, because this is the copy that gets changed below.
    EventName first = EventName::Story_Exited();
    const EventName second = EventName::Story_Exited();
    EXPECT_EQ(first.Value(), "Story_Exited");
    first.SetValue("changed");
    // The second object was made before the change and must keep its text; the next line makes a
    // third one, which shows that the factory's own text is untouched as well.
    EXPECT_EQ(second.Value(), "Story_Exited");
    EXPECT_EQ(EventName::Story_Exited().Value(), "Story_Exited");
}

}  // namespace
