/*
 * Holds the progress file's own text writer and reader to the general ones in engine::json, which
 * serve as the reference. Writing must give the same text for the same tree; reading must give the
 * same success, errors and tree for good and bad texts alike. A last test calls the quick reader
 * directly, because equal results do not show which way a text was read.
 */
#include "core/progress_file_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/manager_fixture.h"

namespace game {
namespace {

using namespace testing_support;

// Values where two writers could part: both ends of the int range, a negative list entry, an empty
// status and, as the second book, one with no chapters.
PlayerData TreeWithName(std::string name) {
    PlayerData data;
    data.gameManagerData._playerName = std::move(name);
    data.gameManagerData._gemsData = INT_MIN;
    data.gameManagerData._keysData = INT_MAX;
    data.gameManagerData._isSFX = true;
    StoryData& story = data._storyDatas.emplace_back();
    story._storyName = "Harbour Lights";
    story._bookDatas.emplace_back()._chapterData = {{"Complete"}, {"Resume"}, {""}};
    story._bookDatas.emplace_back();
    data.playerCustomizationData.playerCustomizeData._hairCustomizationIndex = {0, -1, 5};
    return data;
}

TEST(ProgressFileText, WritesExactlyWhatTheRecordWriterWrites) {
    // Characters that need escaping, bytes that are not valid UTF-8 and characters of several
    // bytes: the cases in which two string writers may differ.
    const char* names[] = {
        "",         "Mira",         "Zoë ✓",    "quote \" and back\\slash", "tab\tand\nnew line",
        "\x01\x1f", "bad \xff\xfe", "del \x7f", "emoji \xF0\x9F\x98\x80"};
    for (const char* name : names) {
        const PlayerData data = TreeWithName(name);
        EXPECT_EQ(WriteProgressFileText(data), engine::json::WritePretty(data)) << name;
    }
    EXPECT_EQ(WriteProgressFileText(PlayerData{}), engine::json::WritePretty(PlayerData{}));
}

// Texts the reader must treat exactly as the record reader does, whichever way it goes.
const char* const kTexts[] = {
    R"({})",
    R"({"gameManagerData": {"_gemsData": 5, "_playerName": "Ada"}, "_storyDatas": []})",
    R"({"gameManagerData": {"_lastSavedTimeForKeysGenerate": "2024-05-01T10:00:00", "_keysData": -0}})",
    R"({"extra": {"a": [1, 2.5, -3e-2, true, false, null, {"b": []}], "c": "d"}, "gameManagerData": {"_gemsData": 1}})",
    R"({"gameManagerData": {"_playerName": "Zo\u00eb \"Z\""}})",
    "{\"gameManagerData\": {\"_playerName\": \"Zoë\"}}",
    R"({"gameManagerData": {"_gemsData": 2.0}})",
    R"({"gameManagerData": {"_gemsData": 2.5}})",
    R"({"gameManagerData": {"_gemsData": 1e2}})",
    R"({"gameManagerData": {"_gemsData": 01}})",
    R"({"gameManagerData": {"_gemsData": 99999999999}})",
    R"({"gameManagerData": {"_gemsData": "7"}})",
    R"({"gameManagerData": {"_isSFX": 1}})",
    R"({"gameManagerData": {"_isSFX": null}})",
    R"({"gameManagerData": {"_gemsData": 1, "_gemsData": 4}})",
    R"({"_storyDatas": [{"_bookDatas": [{"_currentChapterIndex": 2, "_chapterData": [{}, {}]}]}, 7]})",
    R"({"_storyDatas": [{"_bookDatas": [{"_currentChapterIndex": 2}]},]})",
    R"({"gameManagerData": {}} trailing)",
    R"({"gameManagerData": {}}   )",
    "\xEF\xBB\xBF{\"gameManagerData\": {\"_gemsData\": 3}}",
    "",
    "   ",
    "[]",
    "null",
    R"({"gameManagerData": {"_gemsData": 3})",
    R"({"gameManagerData" {"_gemsData": 3}})",
    R"({"gameManagerData": {"_playerName": "tab	inside"}})",
    // Numbers past double range are refused by the record reader, even under a key it ignores.
    R"({"x":1e400})",
    R"({"x": -1e400})",
    R"({"gameManagerData": {"_gemsData": 3, "unknown": [4E59995]}})",
    R"({"x": 1e-400})",
};

TEST(ProgressFileText, ReadsEveryTextAsTheRecordReaderDoes) {
    // A hundred nested lists under a key the record does not have: skipping unknown values must
    // cope with depth as the record reader does.
    std::string deep = R"({"unknown": )" + std::string(100, '[') + std::string(100, ']') + "}";
    std::vector<std::string> texts(std::begin(kTexts), std::end(kTexts));
    texts.push_back(deep);
    texts.push_back(ReadFile(STORY_TEST_DATA "/player_data_in_progress.json"));
    for (const std::string& text : texts) {
        // Fresh trees on each pass, so no value from the text before can hide a difference.
        PlayerData quick, full;
        engine::json::ReadResult quickResult = ReadProgressFileText(text, quick);
        engine::json::ReadResult fullResult = engine::json::Read(text, full);
        EXPECT_EQ(quickResult.ok, fullResult.ok) << text;
        EXPECT_EQ(quickResult.errors, fullResult.errors) << text;
        // The trees are compared after failed reads too, so what is filled in before an error must
        // match as well. Comparing them as text covers the fields the writer puts out.
        EXPECT_EQ(engine::json::WritePretty(quick), engine::json::WritePretty(full)) << text;
    }
}

TEST(ProgressFileText, FilesThisGameWritesTakeTheQuickWay) {
    for (const char* golden :
         {STORY_TEST_DATA "/player_data_new.json", STORY_TEST_DATA "/player_data_mid_book.json"}) {
        PlayerData data;
        ASSERT_TRUE(ReadProgressFileTextQuickly(ReadFile(golden), data)) << golden;
        // Writing the tree again must give the file back, which shows that the quick way has not
        // dropped or changed a value.
        EXPECT_EQ(WriteProgressFileText(data), ReadFile(golden));
    }
}

}  // namespace
}  // namespace game
