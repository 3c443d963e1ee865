/*
 * Checks that scenes are named from zero-based book and chapter indexes and registered with the
 * catalogue at the head of the build list.
 */
#include "content/game_boot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/engine.h"

namespace game {
namespace {

using testing::ElementsAre;

TEST(GameBoot, RegistersTheCatalogueFirstThenTheChapterScenes) {
    EXPECT_EQ(ChapterSceneName(0, 0), "S1B1C1");
    // Each index gains one: book 1 and chapter 11 give B2 and C12.
    EXPECT_EQ(ChapterSceneName(1, 11), "S1B2C12");

    engine::Engine engine;
    RegisterGameScenes(engine, ContentPaths{});
    EXPECT_THAT(engine.Scenes().BuildList(),
                ElementsAre("CatalogScene", "S1B1C1", "S1B1C2", "S1B1C3", "S1B1C4", "S1B1C5", "S1B1C6"));
    EXPECT_TRUE(engine.Scenes().IsRegistered("CatalogScene"));
}

}  // namespace
}  // namespace game
