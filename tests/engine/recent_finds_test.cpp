// The recent-finds table: names that fall on one place are kept side by side, a third pushes out
// the one kept longer, and Clear forgets everything.
#include "engine/recent_finds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::RecentFinds;

// "playerName" and "trust" fall on one place of a 16-entry table, as do "mood" and "visits":
// a chapter line that names both must find both.
TEST(RecentFinds, KeepsTwoNamesThatShareAPlace) {
    const std::string player = "playerName", trust = "trust", mood = "mood", visits = "visits";
    RecentFinds<int> table;
    table.Keep(player, 1);
    table.Keep(trust, 2);
    table.Keep(mood, 3);
    table.Keep(visits, 4);
    for (int round = 0; round < 3; ++round) {
        ASSERT_NE(table.Find(player), nullptr);
        EXPECT_EQ(*table.Find(player), 1);
        ASSERT_NE(table.Find(trust), nullptr);
        EXPECT_EQ(*table.Find(trust), 2);
        ASSERT_NE(table.Find(mood), nullptr);
        EXPECT_EQ(*table.Find(visits), 4);
    }
}

TEST(RecentFinds, AThirdNameOnAPlacePushesOutTheOlderAndKeepingAgainUpdates) {
    // One place only: every name falls on it.
    const std::string a = "a", b = "b", c = "c";
    RecentFinds<int, 2> table;
    table.Keep(a, 1);
    table.Keep(b, 2);
    table.Keep(b, 20);  // kept again: updated in place, `a` stays
    ASSERT_NE(table.Find(a), nullptr);
    EXPECT_EQ(*table.Find(b), 20);
    table.Keep(c, 3);  // `a` was kept longer
    EXPECT_EQ(table.Find(a), nullptr);
    EXPECT_EQ(*table.Find(b), 20);
    EXPECT_EQ(*table.Find(c), 3);
    table.Keep(b, 21);  // the older of the two, found and updated where it is
    EXPECT_EQ(*table.Find(b), 21);
    EXPECT_EQ(*table.Find(c), 3);
    table.Clear();
    EXPECT_EQ(table.Find(b), nullptr);
    EXPECT_EQ(table.Find(c), nullptr);
    EXPECT_EQ(table.Find("d"), nullptr);
}

}  // namespace
