/*
 * Loads the game's JSON content into records, first from the shipped files and then from a
 * temporary copy whose files are replaced or removed. The tests pin how far one mistake spreads: a
 * wrong value costs only its own field, an unreadable file only its own record, and the rest still
 * loads. Errors come back through the vector handed to LoadContentRecords, and their order is part
 * of what is checked. A BrokenContent case writes its files first and loads afterwards.
 */
#include "content/content_records.h"

#include <stdlib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(ContentRecords, ShippedContentLoadsWithoutProblems) {
    engine::log::Capture log;
    std::vector<std::string> errors;
    GameContentSet set = LoadContentRecords(ContentPaths{}, &errors);
    EXPECT_THAT(errors, IsEmpty());
    ASSERT_TRUE(set.records.Complete());
    // These numbers are the shipped files' own, so a deliberate change to the content has to be
    // made here too.
    EXPECT_EQ(set.records.playerGameData->_initialGemValue, 20);
    EXPECT_EQ(set.records.playerGameData->_initialKeyValue, 3);
    EXPECT_EQ(set.records.catalog->_stories.at(0)._books.at(0)._chapters.size(), 6u);
    EXPECT_EQ(set.records.playerCustomization->_playerHairSO.size(), 6u);
    EXPECT_THAT(set.records.playerCustomizeDataIndex._hairCustomizationIndex, ElementsAre(0, 1, 2, 3));
}

// A copy of the shipped content in a temporary folder, with one file replaced per case.
class BrokenContent : public testing::Test {
protected:
    void SetUp() override {
        // The echo setting is static and outlives the fixture, so TearDown switches it on again.
        engine::log::SetEcho(false);
        std::string pattern = (fs::path(testing::TempDir()) / "content-XXXXXX").string();
        // mkdtemp replaces the X's in place; only after the call does pattern name the real
        // folder.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        paths_.contentFolder = pattern;
        // audio.json is not copied, yet the next test expects exactly one error, from game.json:
        // an absent audio.json must not be reported.
        for (const char* name : {"game.json", "appearance.json", "catalog.json"})
            fs::copy_file(fs::path(STORY_CONTENT_DIR) / name, paths_.contentFolder / name);
    }
    void TearDown() override {
        fs::remove_all(paths_.contentFolder);
        engine::log::SetEcho(true);
    }
    void Write(const char* name, const std::string& text) {
        std::ofstream(paths_.contentFolder / name) << text;
    }

    ContentPaths paths_;
};

TEST_F(BrokenContent, WrongValueIsReportedWithFileAndPathAndKeepsItsDefault) {
    Write("game.json", R"({"PlayerGameDataSO": {"_initialGemValue": "many", "_initialKeyValue": 4}})");
    std::vector<std::string> errors;
    engine::log::Capture log;
    GameContentSet set = LoadContentRecords(paths_, &errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("game.json: /PlayerGameDataSO/_initialGemValue: expected integer"));
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "_initialGemValue"));
    // The field falls back to the record's initialiser, 0, not to the shipped 20, while its
    // neighbour in the same object is still read.
    EXPECT_EQ(set.records.playerGameData->_initialGemValue, 0);
    EXPECT_EQ(set.records.playerGameData->_initialKeyValue, 4);
    EXPECT_EQ(set.records.playerGameData->_keysCount, 2);  // the initialiser, as the file sets none
}

TEST_F(BrokenContent, UnreadableFilesLeaveEmptyRecordsAndTheRestLoads) {
    Write("catalog.json", R"({"_stories": [)");
    fs::remove(paths_.contentFolder / "appearance.json");
    std::vector<std::string> errors;
    GameContentSet set = LoadContentRecords(paths_, &errors);
    ASSERT_EQ(errors.size(), 2u);
    // appearance.json is reported first although catalog.json was broken first: the order is the
    // loader's.
    EXPECT_THAT(errors[0], HasSubstr("appearance.json: cannot be read"));
    EXPECT_THAT(errors[1], HasSubstr("catalog.json: "));
    // A failed file still leaves a record behind, empty but present, so the pointers below can be
    // followed.
    ASSERT_TRUE(set.records.Complete());
    EXPECT_TRUE(set.records.catalog->_stories.empty());
    EXPECT_TRUE(set.records.playerCustomization->_playerHairSO.empty());
    EXPECT_EQ(set.records.playerGameData->_initialGemValue, 20);
}

TEST_F(BrokenContent, ManagerValuesAndSoundsComeFromTheirOwnKeys) {
    Write("game.json",
          R"({"GameManager": {"parallexValue": {"x": 0.5, "y": -2}, "accelometerValue": "fast"}})");
    Write("audio.json", R"({"audioType": [
        {"audioClipName": "Click", "audioClip": "click", "_audioBehaviourType": "ButtonClick"},
        {"audioClip": "panel_in", "_audioBehaviourType": "ScreenIn", "isLoop": true},
        {"audioClip": "odd", "_audioBehaviourType": "Whistle"}]})");
    std::vector<std::string> errors;
    GameContentSet set = LoadContentRecords(paths_, &errors);
    // Paths count array entries from zero, so /audioType/2 is the third sound, "odd".
    EXPECT_THAT(errors,
                ElementsAre(HasSubstr("game.json: /GameManager/accelometerValue: expected number"),
                            HasSubstr("audio.json: /audioType/2/_audioBehaviourType: expected one of")));
    EXPECT_FLOAT_EQ(set.gameManager.parallexValue.x, 0.5f);
    EXPECT_FLOAT_EQ(set.gameManager.parallexValue.y, -2.0f);
    // The entry with the unknown kind is kept, so the sounds after a bad one would not shift.
    ASSERT_EQ(set.audio.audioType.size(), 3u);
    EXPECT_EQ(set.audio.audioType[1]._audioBehaviourType, AudioBehaviourType::ScreenIn);
    EXPECT_TRUE(set.audio.audioType[1].isLoop);
}

}  // namespace
}  // namespace game
