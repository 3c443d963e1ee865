/*
 * Checks the progress file's text itself, without a manager: which keys it has, in what order, and
 * how a read reports bad values. Golden and sample files are compared with PlayerData trees passed
 * through engine::json. NewPlayerTree derives its tree from the shipped content, so a change to
 * content that alters a new player's start shows up as a difference from the golden file.
 */
#include "core/player_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/live_records.h"

namespace {

using testing::ElementsAre;

// Binary mode keeps line ends as they are, which the byte-for-byte comparisons need. A file that
// cannot be opened gives an empty string, so a missing golden file makes the comparison fail.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tree a new player's first save produces: the shipped content's starting values, the new
// player's selection and balances, no stories, an untouched inventory.
game::PlayerData NewPlayerTree() {
    game::GameContent game;
    game::AppearanceContent appearance;
    // EXPECT, not ASSERT, because ASSERT returns from the function without a value and so cannot
    // be used in one that returns a tree.
    EXPECT_TRUE(engine::json::Read(ReadFile(STORY_SOURCE_DIR "/content/game.json"), game));
    EXPECT_TRUE(engine::json::Read(ReadFile(STORY_SOURCE_DIR "/content/appearance.json"), appearance));
    game::PlayerCustomizationSO& looks = appearance.playerCustomization;
    game::PlayerGameDataSO& state = game.playerGameData;
    // Both resets must run before the copies below, which would otherwise take over whatever
    // selection and state content happens to store.
    looks.RestPlayerCustomizationSOData();
    state.ResetPlayerGameData();

    game::PlayerData data;
    auto& c = data.playerCustomizationData;
    c._selectedBodyToneIndex = looks._bodyToneSelectedIndex;
    c._selectedHairIndex = looks._hairSelectedIndex;
    c._selectedOutFitIndex = looks._outfitSelectedIndex;
    c._totalCollectedOutFit = looks._totalOutfitCollected;
    c._totalCollectedHair = looks._totalHairCollected;
    c._isFirstTimeHairCustomized = looks._isFirstTimeHairCustomized;
    c._isFirstTimeOutFitCustomized = looks._isFirstTimeOutFitCustomized;
    c.playerCustomizeData = appearance.playerCustomizeDataIndex;
    // _isResetData is the one field of this record not set here; it keeps its default, false.
    auto& g = data.gameManagerData;
    g._gemsData = state._initialGemValue;
    g._keysData = state._initialKeyValue;
    g._isMusicOn = state._isMusicOn;
    g._isSFX = state._isSFXOn;
    g._isParallaxEnable = state._isParallaxEnable;
    g._isChapterEnd = state._chapterEnd;
    g._playerName = state._playerName;
    return data;
}

TEST(PlayerDataFile, NewPlayerFileMatchesGoldenByteForByte) {
    EXPECT_EQ(engine::json::WritePretty(NewPlayerTree()), ReadFile(STORY_TEST_DATA "/player_data_new.json"));
}

TEST(PlayerDataFile, FreshTreeHasEveryKeyInFileOrder) {
    EXPECT_THAT(engine::json::FieldNames<game::PlayerData>(),
                ElementsAre("_storyDatas", "playerCustomizationData", "gameManagerData", "inventoryData"));
    EXPECT_THAT(engine::json::FieldNames<game::PlayerCustomizationData>(),
                ElementsAre("_selectedBodyToneIndex", "_selectedHairIndex", "_selectedOutFitIndex",
                            "_totalCollectedOutFit", "_totalCollectedHair", "_isFirstTimeHairCustomized",
                            "_isFirstTimeOutFitCustomized", "playerCustomizeData"));
    // Default values are written out too: zeros, false and empty lists keep their keys, so an
    // untouched record is still complete in the file.
    EXPECT_EQ(engine::json::WriteCompact(game::PlayerData{}),
              R"({"_storyDatas":[],"playerCustomizationData":{"_selectedBodyToneIndex":0,"_selectedHairIndex":0,)"
              R"("_selectedOutFitIndex":0,"_totalCollectedOutFit":0,"_totalCollectedHair":0,)"
              R"("_isFirstTimeHairCustomized":false,"_isFirstTimeOutFitCustomized":false,)"
              R"("playerCustomizeData":{"_outFitCustomizationIndex":[],"_hairCustomizationIndex":[]}},)"
              R"("gameManagerData":{"_gemsData":0,"_keysData":0,"_isMusicOn":false,"_isSFX":false,)"
              R"("_isChapterEnd":false,"_isParallaxEnable":false,"_isResetData":false,"_playerName":""},)"
              R"("inventoryData":{"_clothIndices":[],"_hairIndices":[]}})");
}

// A file from a player in the middle of a book, carrying the never-used key timer date: it
// reads without errors, and writing it back gives the same file without that key.
TEST(PlayerDataFile, ProgressFileReadsBackAndDropsTheUnusedTimerKey) {
    const std::string text = ReadFile(STORY_TEST_DATA "/player_data_in_progress.json");
    game::PlayerData data;
    const auto result = engine::json::Read(text, data);
    ASSERT_TRUE(result) << testing::PrintToString(result.errors);
    ASSERT_EQ(data._storyDatas.size(), 1u);
    ASSERT_EQ(data._storyDatas[0]._bookDatas.size(), 2u);
    const game::BookData& book = data._storyDatas[0]._bookDatas[0];
    EXPECT_EQ(book._currentChapterIndex, 1);
    ASSERT_EQ(book._chapterData.size(), 3u);
    EXPECT_EQ(book._chapterData[1]._chapterStatus, "Resume");
    EXPECT_EQ(data.gameManagerData._playerName, "Mira");
    EXPECT_FALSE(data.gameManagerData._isChapterEnd);
    EXPECT_THAT(data.playerCustomizationData.playerCustomizeData._hairCustomizationIndex, ElementsAre(0, 1, 2, 3, 5));

    // ordered_json keeps the keys in file order, where plain json would sort them and the texts
    // would differ. The indent of 4 has to match that of WritePretty.
    auto expected = nlohmann::ordered_json::parse(text);
    expected["gameManagerData"].erase("_lastSavedTimeForKeysGenerate");
    EXPECT_EQ(engine::json::WritePretty(data), expected.dump(4));
}

TEST(PlayerDataFile, DamagedValuesAreReportedWithTheirPath) {
    game::PlayerData data;
    // Numbers in a path count from 0, so the 1 after _bookDatas is the second book. The second
    // error shows that reading goes on after the first. Neither the string "2" nor the fraction
    // 1.5 is converted to an integer.
    const auto result = engine::json::Read(
        R"({"_storyDatas": [{"_bookDatas": [{}, {"_currentChapterIndex": "2"}]}], "gameManagerData": {"_gemsData": 1.5}})",
        data);
    EXPECT_THAT(result.errors,
                ElementsAre("/_storyDatas/0/_bookDatas/1/_currentChapterIndex: expected integer, got string",
                            "/gameManagerData/_gemsData: expected integer, got number with a fraction 1.5"));
    // Both books remain, including the one with the bad value.
    EXPECT_EQ(data._storyDatas[0]._bookDatas.size(), 2u);
}

}  // namespace
