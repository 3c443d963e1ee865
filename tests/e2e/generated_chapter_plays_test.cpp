// A generated chapter played as a player meets it, headless on a generated content folder: from
// the catalogue's PLAY into the chapter, each knot's eight lines with the player's name and the
// counters substituted, a branch of each condition, and a choice that jumps two knots ahead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/generated_chapter_fixture.h"

namespace game {
namespace {

using journey::GeneratedChapter;

TEST_F(GeneratedChapter, PlaysKnotsOfEightSpokenLinesAndJumpsAheadByTheChoice) {
    ASSERT_NO_FATAL_FAILURE(OpenChapterOne());

    ASSERT_TRUE(TapUntilShown("Choice 2 of knot 0, Mira"));
    std::vector<engine::TranscriptEntry> lines = Lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kGeneratedLinesPerKnot));
    EXPECT_EQ(lines[0].speaker, "Wren");
    EXPECT_EQ(lines[0].text, "Knot 0. Are you listening, Mira?");
    // trust 0 >= 0 and the mood starts calm: the first branch of both conditions.
    EXPECT_NE(lines[3].text.find("The keeper trusts you."), std::string::npos) << lines[3].text;
    EXPECT_NE(lines[6].text.find("The sea is calm."), std::string::npos) << lines[6].text;
    EXPECT_TRUE(driver_->TextVisible("Choice 1 of knot 0, Mira"));
    EXPECT_FALSE(driver_->TextVisible("Choice 3 of knot 0, Mira"));  // an even knot offers two

    // The second choice sets the mood "wary" and leads two knots ahead; the counters went up once.
    ASSERT_TRUE(driver_->Tap("Choice 2 of knot 0, Mira"));
    driver_->Advance(1.5);
    ASSERT_TRUE(TapUntilShown("Choice 2 of knot 2, Mira"));
    lines = Lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * kGeneratedLinesPerKnot));
    EXPECT_NE(lines[8].text.find("in knot 2."), std::string::npos) << lines[8].text;
    EXPECT_NE(lines[11].text.find("The keeper trusts you."), std::string::npos) << lines[11].text;  // 1 >= 1
    EXPECT_NE(lines[14].text.find("The sea is not calm."), std::string::npos) << lines[14].text;
    bool trustShown = false;
    for (std::size_t i = 8; i < lines.size(); ++i) trustShown |= lines[i].text.find("Trust stands at 1 now.") != std::string::npos;
    EXPECT_TRUE(trustShown);
}

}  // namespace
}  // namespace game
