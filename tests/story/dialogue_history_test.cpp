// The dialogue history's record: which option a choice marks, the limit, and how it goes into a
// save and comes back (a save from before the history existed reads as no lines).
#include "story/dialogue_history.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/json_record.h"
#include "flowchart/save_point_data.h"

namespace game {
namespace {

using Kind = HistoryEntryKind;

TEST(DialogueHistory, MarksTheTakenOptionOfTheLatestMenuOnly) {
    DialogueHistory history;
    history.Add({Kind::Line, "", "Which way?"});
    history.Add({Kind::Option, "", "Left"});
    history.Add({Kind::Option, "", "Right"});
    history.MarkChosen("Left");
    history.Add({Kind::Line, "Theo", "Again?"});
    history.Add({Kind::Option, "", "Left"});
    history.Add({Kind::Option, "", "Right"});
    history.MarkChosen("Left");
    const auto& e = history.Entries();
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[1].kind, Kind::Chosen);
    EXPECT_EQ(e[2].kind, Kind::Option);
    EXPECT_EQ(e[4].kind, Kind::Chosen);
    EXPECT_EQ(e[5].kind, Kind::Option);

    // A picture menu's option was never offered as text: the choice is added as it is.
    history.MarkChosen("The red door");
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e.back().kind, Kind::Chosen);
    EXPECT_EQ(e.back().text, "The red door");
}

TEST(DialogueHistory, KeepsTheNewestEntriesUpToItsLimit) {
    DialogueHistory history;
    const int total = static_cast<int>(DialogueHistory::kMaxEntries) + 30;
    for (int i = 0; i < total; ++i) history.Add({Kind::Line, "", "line " + std::to_string(i)});
    ASSERT_EQ(history.Entries().size(), DialogueHistory::kMaxEntries);
    EXPECT_EQ(history.Entries().front().text, "line 30");
    EXPECT_EQ(history.Entries().back().text, "line " + std::to_string(total - 1));
}

// Past the limit a new entry reuses the oldest one's slot: nothing of the old entry stays in it.
TEST(DialogueHistory, AnEntryPastTheLimitKeepsNothingOfTheOneItReplaces) {
    DialogueHistory history;
    for (std::size_t i = 0; i < DialogueHistory::kMaxEntries; ++i)
        history.Add({Kind::Line, "Theo", "a long line that the next entries overwrite, number " + std::to_string(i)});
    history.Add({Kind::Option, "", "Left"});
    history.Add({Kind::Line, "", "narration"});
    history.MarkChosen("Right");
    const auto& e = history.Entries();
    ASSERT_EQ(e.size(), DialogueHistory::kMaxEntries);
    EXPECT_EQ(e.front().text, "a long line that the next entries overwrite, number 3");
    EXPECT_EQ(e[e.size() - 3].kind, Kind::Option);
    EXPECT_EQ(e[e.size() - 3].speaker, "");
    EXPECT_EQ(e[e.size() - 2].speaker, "");
    EXPECT_EQ(e[e.size() - 2].text, "narration");
    EXPECT_EQ(e.back().kind, Kind::Chosen);
    EXPECT_EQ(e.back().text, "Right");

    // A resume replaces the wrapped history whole, oldest first.
    history.Replace({{"Line", "Mira", "before"}, {"Option", "", "Wait"}});
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e.front().speaker, "Mira");
    EXPECT_EQ(e.back().kind, Kind::Option);
    EXPECT_EQ(history.ToSaved().front().text, "before");
}

TEST(DialogueHistory, GoesIntoASaveAndComesBackWhole) {
    DialogueHistory history;
    history.Add({Kind::Line, "Theo", "Morning, boss!"});
    history.Add({Kind::Option, "", "Wait"});
    history.Add({Kind::Chosen, "", "Open it"});
    flowchart::SavePointData save;
    save.history = history.ToSaved();
    const std::string text = engine::json::WriteCompact(save);
    flowchart::SavePointData read;
    ASSERT_TRUE(engine::json::Read(text, read)) << text;

    DialogueHistory resumed;
    resumed.Add({Kind::Line, "", "shown before the resume"});
    resumed.Replace(read.history);
    ASSERT_EQ(resumed.Entries().size(), 3u);
    EXPECT_EQ(resumed.Entries()[0].speaker, "Theo");
    EXPECT_EQ(resumed.Entries()[1].kind, Kind::Option);
    EXPECT_EQ(resumed.Entries()[2].kind, Kind::Chosen);
    EXPECT_EQ(resumed.Entries()[2].text, "Open it");
}

TEST(DialogueHistory, ASaveWrittenWithoutLinesReadsAsNone) {
    flowchart::SavePointData read;
    ASSERT_TRUE(engine::json::Read(
        R"({"version":1,"sceneName":"S1B1C1","savePointKey":"Bakery","savePointDescription":"",)"
        R"("position":{"flowchart":"Flowchart","block":"Bakery","commandItemId":3},"flowcharts":[]})",
        read));
    EXPECT_EQ(read.savePointKey, "Bakery");
    EXPECT_TRUE(read.history.empty());
}

}  // namespace
}  // namespace game
