/*
 * Pins down how chapter statuses turn into names and back, which numbers stand behind them, and
 * what happens to values and names outside the enum.
 */
#include "core/chapter_status.h"

#include <gtest/gtest.h>

namespace {

using game::ChapterStatus;

struct NameCase {
    ChapterStatus status;
    const char* name;
};
const NameCase kNames[] = {
    {ChapterStatus::None, "None"},         {ChapterStatus::Locked, "Locked"},
    {ChapterStatus::Play, "Play"},         {ChapterStatus::Complete, "Complete"},
    {ChapterStatus::Resume, "Resume"},
};

TEST(ChapterStatusName, EveryValueHasItsNameBothWays) {
    for (const auto& c : kNames) {
        EXPECT_EQ(game::ChapterStatusName(c.status), c.name);
        EXPECT_EQ(game::ParseChapterStatus(c.name), c.status) << c.name;
    }
}

TEST(ChapterStatusName, NumbersAreThoseOfTheFileFormat) {
    EXPECT_EQ(static_cast<int>(ChapterStatus::None), 0);
    EXPECT_EQ(static_cast<int>(ChapterStatus::Resume), 4);
    // A status goes into JSON as its name, although the enumerators also have fixed numbers.
    EXPECT_EQ(engine::json::WriteCompact(std::vector{ChapterStatus::Locked, ChapterStatus::Complete}),
              R"(["Locked","Complete"])");
}

TEST(ChapterStatusName, ValueOutsideTheEnumIsWrittenAsItsNumber) {
    EXPECT_EQ(game::ChapterStatusName(static_cast<ChapterStatus>(7)), "7");
}

TEST(ChapterStatusName, UnknownOrMiscasedNamesAreRefused) {
    // Matching is exact, including case. "2" is refused as well, so digits are not accepted in
    // place of a name.
    for (const char* name : {"resume", "PLAY", "", "Completed", "2"}) {
        EXPECT_EQ(game::ParseChapterStatus(name), std::nullopt) << name;
    }
}

}  // namespace
