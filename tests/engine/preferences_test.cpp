/*
 * Tests a store of strings and integers kept in one JSON file. A setter that changes something
 * writes the file at once, so the tests check what was saved by opening a second Preferences on
 * the same path. Failed writes are provoked through a switch in the file helpers, and damaged
 * content by writing the file before the store is opened. The constructor reads the file, moves an
 * unreadable one aside and reports it in the log.
 */
#include "engine/preferences.h"

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PreferencesStore : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // Only the path is set: the file does not exist yet, and a test starts with an empty store
        // unless it writes one.
        file_ = folder_ / kPreferencesFileName;
        log::SetEcho(false);
    }
    void TearDown() override {
        // An armed failure stays until a write uses it up. Clearing it here keeps a test that
        // stopped early from breaking a write in the next one.
        FailNextWriteAtomic(WriteAtomicStep::None);
        log::SetEcho(true);
        fs::remove_all(folder_);
    }
    // Finds the files set aside by the ".damaged-" in their name; the rest of the name is left
    // open.
    std::vector<fs::path> DamagedCopies() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos)
                found.push_back(entry.path());
        }
        return found;
    }
    fs::path folder_;
    fs::path file_;
};

TEST_F(PreferencesStore, ValuesReachTheNextInstanceWithoutAnExplicitSave) {
    {
        Preferences first(file_);
        first.SetString("DayCheck", "1/2/2024");
        first.SetInt("DayCount", 3);
        first.SetInt("SessionCount", -7);
        first.SetString("LastSavedTime", "to be replaced");
        first.SetInt("LastSavedTime", 42);  // a key changes its type when set as the other one
        first.SetInt("CharacterInit", 1);
        first.DeleteKey("CharacterInit");
        first.SetString("Name", "Zoë \"Z\" \\ 🌙");

        // Read while the first one still lives: every setter already wrote the file.
        Preferences second(file_);
        EXPECT_EQ(second.GetString("DayCheck"), "1/2/2024");
        EXPECT_EQ(second.GetInt("DayCount"), 3);
        EXPECT_EQ(second.GetInt("SessionCount"), -7);
        EXPECT_EQ(second.GetInt("LastSavedTime"), 42);
        EXPECT_FALSE(second.HasKey("CharacterInit"));
        EXPECT_EQ(second.GetString("Name"), "Zoë \"Z\" \\ 🌙");
    }
    Preferences reset(file_);
    reset.DeleteAll();
    // The temporary instance reads from disk, so this shows that DeleteAll reached the file and
    // not just memory.
    EXPECT_FALSE(Preferences(file_).HasKey("DayCount"));
}

TEST_F(PreferencesStore, ReadsOfTheWrongTypeOrMissingKeysGiveTheDefault) {
    Preferences prefs(file_);
    prefs.SetString("DayNo", "5");
    prefs.SetInt("CountValue", 2);
    struct Case {
        const char* key;
        int wantInt;
        std::string wantString;
    };
    const Case cases[] = {
        {"DayNo", -1, "5"},             // text that looks like a number is still text
        {"CountValue", 2, "fallback"},  // an integer is not text
        {"Missing", -1, "fallback"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A value of the other type counts as absent: GetInt on the text "5" gives the default -1,
        // not 5.
        EXPECT_EQ(prefs.GetInt(c.key, -1), c.wantInt);
        EXPECT_EQ(prefs.GetString(c.key, "fallback"), c.wantString);
    }
    EXPECT_TRUE(prefs.HasKey("DayNo"));
    EXPECT_EQ(prefs.GetInt("Missing"), 0);
    EXPECT_EQ(prefs.GetString("Missing"), "");
}

TEST_F(PreferencesStore, WritesOnlyWhenSomethingChanged) {
    Preferences prefs(file_);
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(fs::exists(file_));  // nothing set, nothing written

    prefs.SetInt("DayCount", 1);
    ASSERT_TRUE(fs::exists(file_));
    // Removing the file by hand turns it into a detector: any write from here on would bring it
    // back.
    fs::remove(file_);
    // The same values again are no change: the file must not come back.
    prefs.SetInt("DayCount", 1);
    prefs.DeleteKey("Missing");
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(fs::exists(file_));

    // A real change writes again, even though the file is gone.
    prefs.SetInt("DayCount", 2);
    EXPECT_EQ(Preferences(file_).GetInt("DayCount"), 2);
}

TEST_F(PreferencesStore, FailedWriteKeepsTheOldFileAndIsRetriedAtTheNextSave) {
    Preferences prefs(file_);
    prefs.SetInt("SessionCount", 1);
    // Fails one write only, at its rename step, so the old file is still in place afterwards.
    FailNextWriteAtomic(WriteAtomicStep::Rename);
    prefs.SetInt("SessionCount", 2);
    // Memory already has the new 2 while the file still says 1. The change stays pending, and the
    // next Save writes it without another setter call.
    EXPECT_EQ(prefs.GetInt("SessionCount"), 2);
    EXPECT_EQ(Preferences(file_).GetInt("SessionCount"), 1);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(file_).GetInt("SessionCount"), 2);
}

struct DamagedCase {
    const char* name;
    std::string content;
};
// An existing but empty file counts as damaged, unlike one that is missing. The array is valid
// JSON but not an object. The binary case gives its length of 4 because its first byte is zero and
// would end a C string. In the last case 0xc3 must be followed by a continuation byte, and 0x28 is
// none.
const DamagedCase kDamagedCases[] = {
    {"truncated", R"({"DayCount": 3, "DayCh)"},
    {"empty", ""},
    {"array", "[1, 2]"},
    {"binary", std::string("\0\xff\xfe{", 4)},
    {"bad_utf8", "{\"Name\": \"\xc3\x28\"}"},
};

// Takes the folder and helpers from the store's fixture and adds the case as a parameter.
class DamagedPreferences : public PreferencesStore, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedPreferences, AreMovedAsideAndTheStoreStartsEmpty) {
    ASSERT_TRUE(WriteText(file_, GetParam().content));
    // Set up before the store, because the error is logged during construction.
    log::Capture capture;
    Preferences prefs(file_);
    EXPECT_FALSE(prefs.HasKey("DayCount"));
    EXPECT_EQ(capture.Count(log::Level::Error, kPreferencesFileName), 1u) << capture.Text();

    std::vector<fs::path> damaged = DamagedCopies();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(ReadText(damaged[0]), GetParam().content);  // kept as it was, for a look later
    // The file was moved and not copied, so the name is free for the next write.
    EXPECT_FALSE(fs::exists(file_));

    prefs.SetInt("DayCount", 1);
    EXPECT_EQ(Preferences(file_).GetInt("DayCount"), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPreferences, testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesStore, ValuesOfOtherTypesAreDroppedWithAWarning) {
    // Two of the six values fit. The real number, the null and the array have types the store does
    // not hold, and 99999999999 is too large for an int, which makes four warnings.
    ASSERT_TRUE(
        WriteText(file_, R"({"a": 1.5, "b": "text", "c": 3, "d": 99999999999, "e": null, "f": [1]})"));
    log::Capture capture;
    Preferences prefs(file_);
    EXPECT_EQ(prefs.GetString("b"), "text");
    EXPECT_EQ(prefs.GetInt("c"), 3);
    for (const char* dropped : {"a", "d", "e", "f"}) EXPECT_FALSE(prefs.HasKey(dropped)) << dropped;
    EXPECT_EQ(capture.Count(log::Level::Warning), 4u) << capture.Text();
    // Values of a wrong type do not make the whole file damaged: it stays in place, and the good
    // ones are read.
    EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(PreferencesStore, TextThatIsNotUtf8IsStoredWithoutFailing) {
    Preferences prefs(file_);
    prefs.SetString("Name", "bad \xc3\x28 byte");
    prefs.SetInt("After", 1);
    Preferences again(file_);
    EXPECT_EQ(again.GetInt("After"), 1);
    // Only the key is checked, so the test does not fix how the bad byte is stored.
    EXPECT_TRUE(again.HasKey("Name"));
    // Had the bad byte been written as it was, the second store would have found the file
    // unreadable, moved it aside and lost "After" too.
    EXPECT_TRUE(DamagedCopies().empty());
}

}  // namespace
}  // namespace engine
