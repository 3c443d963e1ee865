/*
 * Runs story blocks that save chart variables to a book's JSON file and load them back. A save
 * merges into the file on disk, and a load copies back only values whose key and type match a
 * variable. Trouble with a file or its name is logged and the story goes on, which the tests see
 * from the transcript. A damaged file is moved aside whole, and a failed write leaves the earlier
 * file as it was.
 */
#include "core/book_flowchart_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/load_book_variables.h"
#include "core/save_book_variables.h"
#include "core/story_scene_fixture.h"
#include "engine/files.h"
#include "engine/log.h"
#include "flowchart/block.h"

namespace game::testing_support {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class BookSaves : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        RegisterChapter("S1B1C1", "book_variables.json");
        Enter("S1B1C1");
    }

    fs::path Folder() const { return folder_ / "BookSaves"; }
    fs::path File() const { return Folder() / "Book1.json"; }
    std::string FileText() const { return ReadFile(File()); }

    void WriteBookFile(const std::string& text) {
        fs::create_directories(Folder());
        WriteFile(File(), text);
    }

    // Returns the live command in the chart, so a change to its fields takes effect at the next
    // Run. The cast throws if the block's first command is of another type.
    template <class C>
    C& FirstCommand(const std::string& block) {
        return dynamic_cast<C&>(*Chart()->FindBlock(block)->CommandAt(0));
    }

    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        std::error_code ec;
        // With the error code a missing folder gives an empty list instead of an exception.
        for (const auto& entry : fs::directory_iterator(Folder(), ec)) names.push_back(entry.path().filename().string());
        return names;
    }
};

// What SaveAB writes from the chapter's starting values, a = "x" and b = 3. All four arrays are
// there even when empty.
constexpr const char* kSavedAB =
    R"({"stringVars":[{"key":"a","value":"x"}],"intVars":[{"key":"b","value":3}],"floatVars":[],"boolVars":[]})";

TEST_F(BookSaves, SavesTheChosenVariablesByTypeAsCompactJson) {
    Run("SaveAB");
    EXPECT_EQ(FileText(), kSavedAB);
    EXPECT_THAT(StoryTranscript(), ElementsAre(testing::StartsWith("saved@")));
}

TEST_F(BookSaves, SavingAgainUpdatesEntriesInPlaceAndKeepsTheOthers) {
    // "z" was saved by an earlier chapter; "b" keeps the place it was first saved in.
    WriteBookFile(R"({"stringVars":[],"intVars":[{"key":"z","value":1},{"key":"b","value":0}]})");
    // Only b is saved here: it changes from 0 to 5 in its old place behind z, and the two arrays
    // the file lacked are added.
    Chart()->SetIntegerVariable("b", 5);
    Run("SaveB");
    EXPECT_EQ(FileText(),
              R"({"stringVars":[],"intVars":[{"key":"z","value":1},{"key":"b","value":5}],"floatVars":[],"boolVars":[]})");

    // Every type lands in its own array; a sprite and an unknown key add nothing.
    Chart()->SetStringVariable("a", "y");
    Run("SaveAll");
    // The fraction has to be written as 0.1, not as a longer rounding of it.
    EXPECT_EQ(FileText(), R"({"stringVars":[{"key":"a","value":"y"}],"intVars":[{"key":"z","value":1},)"
                          R"({"key":"b","value":5}],"floatVars":[{"key":"ratio","value":0.1}],)"
                          R"("boolVars":[{"key":"metAlex","value":true}]})");
}

TEST_F(BookSaves, LoadingCopiesStoredValuesIntoVariablesOfTheSameKeyAndType) {
    // The key "a" appears under two types, and "c" matches no variable in the chart.
    WriteBookFile(R"({"stringVars":[{"key":"a","value":"from file"},{"key":"c","value":"no such variable"}],)"
                  R"("intVars":[{"key":"b","value":9},{"key":"a","value":4}],)"
                  R"("floatVars":[{"key":"ratio","value":2.5}],"boolVars":[{"key":"metAlex","value":false}]})");
    engine::log::Capture capture;
    Run("Load");
    EXPECT_THAT(StoryTranscript(), ElementsAre(testing::StartsWith("loaded from file 9 2.5 false@")));
    EXPECT_FALSE(Chart()->HasVariable("c"));
    // "a" stored as an integer cannot go into the text variable "a".
    EXPECT_EQ(capture.Count(engine::log::Level::Warning, "\"a\" of intVars skipped"), 1u) << capture.Text();
    // Both integers are still in the loaded data: the mismatched "a" is dropped only when values
    // are copied into the chart.
    EXPECT_EQ(FirstCommand<LoadBookVariables>("Load").bookFlowchart.IntVars().size(), 2u);
}

TEST_F(BookSaves, LoadingWithoutAFileChangesNothingAndTheStoryGoesOn) {
    Run("Load");
    EXPECT_THAT(StoryTranscript(), ElementsAre(testing::StartsWith("loaded x 3 0.1 true@")));
    // Loading must not create the folder as a side effect.
    EXPECT_FALSE(fs::exists(Folder()));
}

class DamagedBookSave : public BookSaves, public testing::WithParamInterface<const char*> {};

// The load renames the file, logs one error and leaves the variables alone. The old text stays
// intact under the new name, and the next save then starts from nothing, so the result is exactly
// kSavedAB.
TEST_P(DamagedBookSave, IsMovedAsideLoadChangesNothingAndSaveStartsAnew) {
    WriteBookFile(GetParam());
    engine::log::Capture capture;
    Run("Load");
    EXPECT_THAT(StoryTranscript(), ElementsAre(testing::StartsWith("loaded x 3 0.1 true@")));
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "damaged"), 1u) << capture.Text();
    const std::vector<std::string> entries = FolderEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_THAT(entries[0], testing::StartsWith("Book1.json.damaged-"));
    EXPECT_EQ(ReadFile(Folder() / entries[0]), GetParam());

    Run("SaveAB");
    EXPECT_EQ(FileText(), kSavedAB);
}

// The first text breaks off and is not JSON. The others parse but have the wrong shape: a list at
// the top, text for an integer, and an object in place of an array. Parsing alone is therefore not
// enough to accept a file.
INSTANTIATE_TEST_SUITE_P(Files, DamagedBookSave,
                         testing::Values("{\"stringVars\": [", "[1, 2]", R"({"intVars":[{"key":"b","value":"three"}]})",
                                         R"({"boolVars":{"key":"metAlex"}})"));

TEST_F(BookSaves, DamagedFileSeenFirstBySaveIsKeptAsideNotMerged) {
    // The entry "kept" is well formed, but the text "3" under intVars makes the whole file
    // damaged, so nothing of it is carried over.
    WriteBookFile(R"({"stringVars":[{"key":"kept","value":"v"}],"intVars":[{"key":"b","value":"3"}]})");
    Run("SaveAB");
    EXPECT_EQ(FileText(), kSavedAB);
    // One entry is the new Book1.json, the other the file set aside.
    EXPECT_EQ(FolderEntries().size(), 2u);
}

class RefusedBookSaveName : public BookSaves, public testing::WithParamInterface<const char*> {};

TEST_P(RefusedBookSaveName, IsRefusedWithAnErrorAndWritesNothing) {
    // Both commands get the same bad name, so saving and loading must each refuse it, which makes
    // the two errors counted below.
    FirstCommand<SaveBookVariables>("SaveAB").saveFileName = GetParam();
    FirstCommand<LoadBookVariables>("Load").saveFileName = GetParam();
    engine::log::Capture capture;
    Run("SaveAB");
    Run("Load");
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "refused"), 2u) << capture.Text();
    // One line from each block: the commands after the refused one still run.
    EXPECT_EQ(StoryTranscript().size(), 2u);
    // The search starts above the saves folder because "../Book1" would land there, as
    // folder_/Book1.json.
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
        EXPECT_NE(entry.path().extension(), ".json") << entry.path();  // nothing written anywhere
}

// The backslash is refused too, even where the platform takes it for an ordinary character in a
// name.
INSTANTIATE_TEST_SUITE_P(Names, RefusedBookSaveName,
                         testing::Values("", ".", "..", "../Book1", "Saves/Book1", "..\\Book1", "/tmp/Book1"));

TEST_F(BookSaves, NamesStayInsideTheFolder) {
    // Dots inside a name are allowed; just "." and ".." as whole names are refused. The extension
    // is added at the end, so ".final" is not replaced.
    EXPECT_EQ(BookSavePath("/data", "Book 1..final"), fs::path("/data/BookSaves/Book 1..final.json"));
    EXPECT_EQ(BookSavesFolder("/data"), fs::path("/data/BookSaves"));
}

TEST_F(BookSaves, TheNextSaveAfterABookRestartCreatesTheFolderAgain) {
    Run("SaveAB");
    // Deleting the folder plays the part of the restart; the save has to create it anew and not
    // count on its earlier run.
    ASSERT_TRUE(engine::DeleteRecursive(Folder()));
    Run("SaveAB");
    EXPECT_EQ(FileText(), kSavedAB);
}

TEST_F(BookSaves, AFailedWriteKeepsTheEarlierFileWhole) {
    Run("SaveAB");
    Chart()->SetIntegerVariable("b", 5);
    // The failure is set up right before the save it is meant for and strikes at the rename, when
    // the new text has not yet replaced the old.
    engine::FailNextWriteAtomic(engine::WriteAtomicStep::Rename);
    Run("SaveB");
    EXPECT_EQ(FileText(), kSavedAB);
    // No temporary file may be left beside the book file.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Book1.json"});
    EXPECT_EQ(StoryTranscript().size(), 2u);
}

}  // namespace
}  // namespace game::testing_support
