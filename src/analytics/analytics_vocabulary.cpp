// The texts of the analytics names.
#include "analytics/analytics_vocabulary.h"

namespace game {

// Goes out with day_No and session_Number, the same pair that Splash_to_MainMenu carries.
EventName EventName::VONTA_Splash_Screen() { return EventName("VONTA_Splash_Screen"); }
EventName EventName::Splash_to_MainMenu() { return EventName("Splash_to_MainMenu"); }
EventName EventName::Story_Enter() { return EventName("Story_Enter"); }
EventName EventName::Story_Exited() { return EventName("Story_Exited"); }
EventName EventName::Story_Reset() { return EventName("Story_Reset"); }
EventName EventName::Choice_Made() { return EventName("Choice_Made"); }
// SendProgressionLine copies this text into a function-local static on first use, while the
// fallback through setEvent asks for it again. The text must stay constant, or the two paths would
// report different names.
EventName EventName::Chapter_Progression() { return EventName("Chapter_Progression"); }
EventName EventName::First_Premium_Choice() { return EventName("First_Premium_Choice"); }
EventName EventName::Average_FPS() { return EventName("Average_FPS"); }
// Differs from the parameter loading_Time only in the case of its first letter, and this event
// carries that parameter.
EventName EventName::Loading_Time() { return EventName("Loading_Time"); }
EventName EventName::Chapter_Rating() { return EventName("Chapter_Rating"); }

// Part of the line start that SendProgressionLine keeps per chapter, written before block_Name;
// the fallback list uses the same order.
EventParameter EventParameter::chapter_ID() { return EventParameter("chapter_ID"); }
EventParameter EventParameter::block_Name() { return EventParameter("block_Name"); }
// The value is passed as text and converted on sending: "25" goes as the number 25, but "-10"
// stays text because AnalyticsIntegerValue excludes it.
EventParameter EventParameter::gems_Spent() { return EventParameter("gems_Spent"); }
EventParameter EventParameter::chapter_ID_NodeName() { return EventParameter("chapter_ID_NodeName"); }
EventParameter EventParameter::product_Id() { return EventParameter("product_Id"); }
EventParameter EventParameter::day_No() { return EventParameter("day_No"); }
EventParameter EventParameter::session_Number() { return EventParameter("session_Number"); }
// "60" goes as a number, but "59.7" stays text, since the integer parse stops at the dot.
EventParameter EventParameter::fps_Value() { return EventParameter("fps_Value"); }
EventParameter EventParameter::loading_Time() { return EventParameter("loading_Time"); }
EventParameter EventParameter::character_Name() { return EventParameter("character_Name"); }
EventParameter EventParameter::key_Spent() { return EventParameter("key_Spent"); }
EventParameter EventParameter::story_Id() { return EventParameter("story_Id"); }
EventParameter EventParameter::chapter_Id_Last_Unlocked() { return EventParameter("chapter_Id_Last_Unlocked"); }

// Screen names go through setScreenEvent with an empty parameter list; the screen flag changes
// only the wording of the log lines.
Screens Screens::Catalog_Screen() { return Screens("Catalog_Screen"); }
Screens Screens::Coming_Soon() { return Screens("Coming_Soon"); }
Screens Screens::FTUE_Game_Launch() { return Screens("FTUE_Game_Launch"); }
// Sent by setFTUE_Catlog_EnteredEvent, whose spelling differs from the reported text.
Screens Screens::FTUE_Catalog_Entered() { return Screens("FTUE_Catalog_Entered"); }
Screens Screens::FTUE_Story_Clicked() { return Screens("FTUE_Story_Clicked"); }
Screens Screens::FTUE_Loading_Screen() { return Screens("FTUE_Loading_Screen"); }
Screens Screens::FTUE_Chapter_1_Entered() { return Screens("FTUE_Chapter_1_Entered"); }
// A separate name from the event Choice_Made, which has an underscore and carries parameters.
Screens Screens::FTUE_ChoiceMade() { return Screens("FTUE_ChoiceMade"); }
Screens Screens::Chapter_1_Unlock() { return Screens("Chapter_1_Unlock"); }
Screens Screens::Chapter_1_Completed() { return Screens("Chapter_1_Completed"); }
// From chapter 2 on, the setters take a string but ignore it, so the chapter is told only by this
// name.
Screens Screens::Chapter_2_Unlock() { return Screens("Chapter_2_Unlock"); }
Screens Screens::Chapter_2_Completed() { return Screens("Chapter_2_Completed"); }
Screens Screens::Chapter_3_Unlock() { return Screens("Chapter_3_Unlock"); }
Screens Screens::Chapter_3_Completed() { return Screens("Chapter_3_Completed"); }
Screens Screens::Chapter_4_Unlock() { return Screens("Chapter_4_Unlock"); }
Screens Screens::Chapter_4_Completed() { return Screens("Chapter_4_Completed"); }
Screens Screens::Chapter_5_Unlock() { return Screens("Chapter_5_Unlock"); }
Screens Screens::Chapter_5_Completed() { return Screens("Chapter_5_Completed"); }
Screens Screens::Chapter_6_Unlock() { return Screens("Chapter_6_Unlock"); }
Screens Screens::Chapter_6_Completed() { return Screens("Chapter_6_Completed"); }

}  // namespace game
