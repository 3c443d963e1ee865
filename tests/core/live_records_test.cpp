/*
 * Covers the records that hold the state of a running game: their initial values, their reset
 * methods and the content files that fill them. The first group builds records in memory, spoils
 * their fields and checks which ones a reset restores and which it leaves alone. The
 * LiveRecordsContent tests read game.json and appearance.json from the source tree, so an edit to
 * the content can fail them without any change in code.
 */
#include "core/live_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using testing::ElementsAre;

// A file that cannot be opened gives an empty string and no exception, so callers have to check
// the result of the parse.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LiveRecords, InitialisersWhenContentSetsNothing) {
    game::PlayerGameDataSO state;
    // An empty object is valid input: a key that is absent leaves the field's initialiser in
    // place. These are not a new player's values, since music and sound are off here but on after
    // ResetPlayerGameData.
    ASSERT_TRUE(engine::json::Read("{}", state));
    EXPECT_EQ(state._keysCount, 2);
    EXPECT_EQ(state._gemsCount, 0);
    EXPECT_TRUE(state._isParallaxEnable);
    EXPECT_TRUE(state._chapterEnd);
    EXPECT_FALSE(state._isMusicOn);
    EXPECT_FALSE(state._isSFXOn);
    EXPECT_EQ(state._playerName, "");
}

TEST(LiveRecords, ResetPlayerGameDataGivesANewPlayersValues) {
    game::PlayerGameDataSO state;
    // The fields start away from what the reset should give, so each check passes only if the
    // reset wrote the field. The balances 25 and 4 come from the record's own initial values, not
    // from constants.
    state._initialGemValue = 25;
    state._initialKeyValue = 4;
    state._gemsCount = 900;
    state._keysCount = 0;
    state._chapterEnd = false;
    state._isParallaxEnable = false;
    state._isResetChapter = true;
    state._totalPremiumChoices = 3;
    state._playerName = "Mira";
    state._isResetData = true;

    state.ResetPlayerGameData();

    EXPECT_EQ(state._gemsCount, 25);
    EXPECT_EQ(state._keysCount, 4);
    EXPECT_TRUE(state._isMusicOn && state._isSFXOn && state._chapterEnd && state._isParallaxEnable);
    EXPECT_FALSE(state._isResetChapter);
    EXPECT_EQ(state._totalPremiumChoices, 0);
    // Not part of a new player's values: left as they were.
    EXPECT_EQ(state._playerName, "Mira");
    EXPECT_TRUE(state._isResetData);
}

TEST(LiveRecords, RestPlayerCustomizationSetsTheStartingSelectionAndKeepsCatalogues) {
    game::PlayerCustomizationSO looks;
    looks._bodyToneSelectedIndex = 2;
    looks._hairSelectedIndex = 5;
    looks._outfitSelectedIndex = 3;
    looks._isFirstTimeHairCustomized = true;
    looks._isFirstTimeOutFitCustomized = true;
    looks._totalHairCollected = 6;
    looks._totalOutfitCollected = 5;
    looks._initialPlayerHairCount = 2;
    looks._initialPlayerDressCount = 1;
    // Stands for the catalogue of hair styles, which comes from content and has to survive the
    // reset with all six entries.
    looks._playerHairSO.resize(6);

    looks.RestPlayerCustomizationSOData();

    EXPECT_EQ(looks._bodyToneSelectedIndex, 0);
    EXPECT_EQ(looks._hairSelectedIndex, 0);
    EXPECT_EQ(looks._outfitSelectedIndex, 0);
    EXPECT_FALSE(looks._isFirstTimeHairCustomized || looks._isFirstTimeOutFitCustomized);
    // The totals drop from 6 and 5 to 4 and 3 while the initial counts are 2 and 1, so those
    // counts are not simply copied.
    EXPECT_EQ(looks._totalHairCollected, 4);
    EXPECT_EQ(looks._totalOutfitCollected, 3);
    EXPECT_EQ(looks._playerHairSO.size(), 6u);
}

TEST(LiveRecords, ResetFTUDataClearsEveryFlag) {
    game::PlayerFTUDataSO ftu;
    // All six flags are set first, because a flag that was false from the start would pass without
    // being cleared.
    ASSERT_TRUE(engine::json::Read(R"({"Game_Launch_FTU": true, "Loading_Screen_FTU": true,
        "Catlog_Entered_FTU": true, "Chapter1_Entered_FTU": true, "ChoiceMade_FTU": true,
        "Story_Clicked_FTU": true})", ftu));
    ftu.ResetFTUData();
    // Comparing the whole text covers names and order too, so a flag added to the record has to be
    // added here as well.
    EXPECT_EQ(engine::json::WriteCompact(ftu),
              R"({"Game_Launch_FTU":false,"Loading_Screen_FTU":false,"Catlog_Entered_FTU":false,)"
              R"("Chapter1_Entered_FTU":false,"ChoiceMade_FTU":false,"Story_Clicked_FTU":false})");
}

TEST(LiveRecordsContent, GameFileReadsIntoBothRecords) {
    game::GameContent content;
    const auto result = engine::json::Read(ReadFile(STORY_SOURCE_DIR "/content/game.json"), content);
    ASSERT_TRUE(result) << testing::PrintToString(result.errors);
    const auto& state = content.playerGameData;
    // Only the sign is checked, which leaves the content free to change its amounts.
    EXPECT_GT(state._initialKeyValue, 0);
    EXPECT_GT(state._hourDiffereceForMaximumKeys, 0);
    EXPECT_GT(state._chapterEndGemValue, 0);
    EXPECT_FALSE(content.playerFTUData.Game_Launch_FTU);
}

TEST(LiveRecordsContent, AppearanceFileHoldsCataloguesAndStartingCollections) {
    game::AppearanceContent content;
    const auto result = engine::json::Read(ReadFile(STORY_SOURCE_DIR "/content/appearance.json"), content);
    ASSERT_TRUE(result) << testing::PrintToString(result.errors);
    const auto& looks = content.playerCustomization;
    const auto& ids = content.playerCustomizeDataIndex;
    // A new player owns the first four hair ids and three outfit ids: content must name them.
    ASSERT_GE(ids._hairCustomizationIndex.size(), 4u);
    ASSERT_GE(ids._outFitCustomizationIndex.size(), 3u);
    std::vector<game::PlayerHairSO> hair;
    std::vector<game::PlayerOutfitSO> outfits;
    // The result has four entries only if the ids asked for lead to that many entries in the
    // catalogue; an id without one would leave it short.
    game::AppendCollectedHair(looks._playerHairSO, ids._hairCustomizationIndex, 4, hair);
    game::AppendCollectedOutFits(looks._playerOutFitSo, ids._outFitCustomizationIndex, 3, outfits);
    EXPECT_EQ(hair.size(), 4u);
    EXPECT_EQ(outfits.size(), 3u);
    // Stops the test on an empty list, where the loop would check nothing and the access to
    // element 0 below would be out of range.
    ASSERT_FALSE(looks._playerSkinToneSo.empty());
    for (const auto& tone : looks._playerSkinToneSo) {
        EXPECT_FALSE(tone._faceToneImage.empty()) << tone._bodyToneDescription;
        EXPECT_FALSE(tone._lowerBodyToneImage.empty()) << tone._bodyToneDescription;
        EXPECT_EQ(tone.portratiSprites.size(), 6u) << tone._bodyToneDescription;
    }
    // The position matters as well as the number: index 3 has to be the Happy portrait.
    EXPECT_EQ(looks._playerSkinToneSo[0].portratiSprites[3].expressionType, game::ExpressionType::Happy);
}

}  // namespace
