/*
 * Checks how saved progress turns into live catalogue, currency and customization state at start,
 * and when that state goes back to disk. Typically a test puts a progress file in place or leaves
 * none, calls LoadCatalog, which makes the manager read it, then compares the live records and the
 * file left on disk. The file and changes to content_ must be there before LoadCatalog, and
 * content_ is changed after StartEngine. StartEngine with another LoadCatalog plays the next run
 * of the game over the same folder.
 */
#include "core/player_data_manager.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/manager_fixture.h"
#include "engine/files.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using namespace testing_support;

using S = ChapterStatus;

std::vector<ChapterStatus> FirstBookStatuses(const CatalogSO& catalog) {
    std::vector<ChapterStatus> statuses;
    for (const Chapter& chapter : catalog._stories.at(0)._books.at(0)._chapters)
        statuses.push_back(chapter._chapterStatus);
    return statuses;
}

// A progress file for the shipped catalogue (one story, one book, three chapters) whose first
// book stands at `current`, every stored status "Resume" so that none of them can leak through.
std::string ProgressFileText(int current, bool chapterEnd, int chapterEntries = 3) {
    std::string chapters;
    // Zero entries leave _chapterData an empty list, which the manager treats differently from a
    // list that is too short.
    for (int k = 0; k < chapterEntries; ++k)
        chapters += fmt::format("{}{{\"_chapterStatus\": \"Resume\"}}", k ? "," : "");
    return fmt::format(R"({{"_storyDatas": [{{"_storyName": "Harbour Lights", "_bookDatas": [
                           {{"_currentChapterIndex": {}, "_chapterData": [{}]}}]}}],
                           "gameManagerData": {{"_gemsData": 7, "_keysData": 1, "_isChapterEnd": {}}}}})",
                       current, chapters, chapterEnd);
}

class PlayerDataManagerTest : public ManagerTest {};

// No save is called here, so the file compared below was written by the load itself. The balances
// of 20 gems and 3 keys are the base for the sums in later tests.
TEST_F(PlayerDataManagerTest, FirstStartWritesTheNewPlayerFileAtOnce) {
    LoadCatalog();
    EXPECT_EQ(ReadFile(ProgressFile()), ReadFile(STORY_TEST_DATA "/player_data_new.json"));
    EXPECT_THAT(FirstBookStatuses(*Data()._catalogData), ElementsAre(S::Play, S::Locked, S::Locked));
    EXPECT_EQ(Data()._playerGameData->_gemsCount, 20);
    EXPECT_EQ(Data()._playerGameData->_keysCount, 3);
    // The new player owns the first four hair ids and three outfit ids of content, in that order.
    ASSERT_EQ(Data()._hairCollected.size(), 4u);
    ASSERT_EQ(Data()._outFitCollected.size(), 3u);
    EXPECT_EQ(Data().GetPlayerHairData(0)._backHairImage, "hair1_back");
}

// A name never entered is the content's name, or "" where content sets none; a new player's
// set-up leaves it alone.
TEST_F(PlayerDataManagerTest, NewPlayerFileCarriesTheContentsName) {
    for (const char* name : {"Reader", ""}) {
        // Without the removal the second pass would find the file of the first and load "Reader"
        // as an existing player.
        fs::remove(ProgressFile());
        StartEngine();
        content_.playerGameData->_playerName = name;
        LoadCatalog();
        PlayerData onDisk;
        ASSERT_TRUE(engine::json::Read(ReadFile(ProgressFile()), onDisk));
        EXPECT_EQ(onDisk.gameManagerData._playerName, name);
        EXPECT_EQ(Game().PlayerName(), name);
    }
}

struct StatusCase {
    const char* name;
    int current;
    bool chapterEnd;
    std::vector<ChapterStatus> want;
    int wantIndex;
};
// Chapters before the index are Complete, the one at the index is Play when the chapter-end flag
// is set and Resume when it is not, and later ones are Locked. So index 2 with the flag off gives
// Complete, Complete, Resume. An index of 3, the number of chapters, means a finished book
// whatever the flag says. Values outside 0 to 3 are clamped: 7 becomes 3 and -2 becomes 0.
const StatusCase kStatusCases[] = {
    {"fresh_book", 0, true, {S::Play, S::Locked, S::Locked}, 0},
    {"fresh_book_started", 0, false, {S::Resume, S::Locked, S::Locked}, 0},
    {"third_in_progress", 2, false, {S::Complete, S::Complete, S::Resume}, 2},
    {"third_not_started", 2, true, {S::Complete, S::Complete, S::Play}, 2},
    {"all_finished", 3, true, {S::Complete, S::Complete, S::Complete}, 3},
    {"all_finished_flag_off", 3, false, {S::Complete, S::Complete, S::Complete}, 3},
    {"index_past_the_book", 7, true, {S::Complete, S::Complete, S::Complete}, 3},
    {"negative_index", -2, true, {S::Play, S::Locked, S::Locked}, 0},
};
class StatusDerivation : public ManagerTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(StatusDerivation, FollowsCurrentChapterNotStoredNames) {
    const StatusCase& c = GetParam();
    WriteFile(ProgressFile(), ProgressFileText(c.current, c.chapterEnd));
    LoadCatalog();
    const CatalogSO& catalog = *Data()._catalogData;
    EXPECT_THAT(FirstBookStatuses(catalog), ElementsAreArray(c.want));
    EXPECT_EQ(catalog._stories[0]._books[0]._currentChapterIndex, c.wantIndex);
    EXPECT_EQ(Data()._playerGameData->_gemsCount, 7);
}
INSTANTIATE_TEST_SUITE_P(Cases, StatusDerivation, testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDataManagerTest, BookWithoutChapterEntriesKeepsContentValues) {
    // Content's index is set to 1 so it can be told from the file's 2. Statuses derived from
    // either index would begin with Complete; the expected Play, Locked, Locked shows that both
    // index and statuses stay as content has them.
    content_.catalog->_stories[0]._books[0]._currentChapterIndex = 1;
    WriteFile(ProgressFile(), ProgressFileText(2, false, 0));
    LoadCatalog();
    const Book& book = Data()._catalogData->_stories[0]._books[0];
    EXPECT_EQ(book._currentChapterIndex, 1);
    EXPECT_THAT(FirstBookStatuses(*Data()._catalogData), ElementsAre(S::Play, S::Locked, S::Locked));
}

// A file from a catalogue with more stories, books and chapters (an update took some out): the
// rest loads, and the next save keeps what the catalogue lacks as it was, so nothing is lost if
// they come back.
TEST_F(PlayerDataManagerTest, EntriesBeyondTheCatalogueLoadTheRestAndAreKeptOnSave) {
    WriteFile(ProgressFile(), R"({"_storyDatas": [
        {"_bookDatas": [{"_currentChapterIndex": 1, "_chapterData": [{}, {}, {}, {}, {"_chapterStatus": "Locked"}, {}]},
                        {"_currentChapterIndex": 4, "_chapterData": [{}, {}]}]},
        {"_bookDatas": [{"_currentChapterIndex": 2, "_chapterData": [{}]}]}],
        "gameManagerData": {"_gemsData": 9, "_isChapterEnd": false, "_playerName": "Ada"}})");
    engine::log::Capture log;
    LoadCatalog();
    EXPECT_THAT(FirstBookStatuses(*Data()._catalogData), ElementsAre(S::Complete, S::Resume, S::Locked));
    EXPECT_EQ(Data()._playerGameData->_gemsCount, 9);
    EXPECT_EQ(Data()._playerGameData->_playerName, "Ada");
    // The five are chapters 4 to 6 of the first book, the second book and the second story. The
    // chapters inside the extra book and story are not counted separately.
    EXPECT_TRUE(log.Has(engine::log::Level::Warning, "5 stories, books or chapters")) << log.Text();
    ASSERT_TRUE(Data().SavePlayerData());
    PlayerData saved;
    ASSERT_TRUE(engine::json::Read(ReadFile(ProgressFile()), saved));
    ASSERT_EQ(saved._storyDatas.size(), 2u);
    ASSERT_EQ(saved._storyDatas[0]._bookDatas.size(), 2u);
    const BookData& first = saved._storyDatas[0]._bookDatas[0];
    ASSERT_EQ(first._chapterData.size(), 6u);
    EXPECT_EQ(first._chapterData[1]._chapterStatus, "Resume");  // the catalogue's chapters as derived
    EXPECT_EQ(first._chapterData[4]._chapterStatus, "Locked");  // the file's own beyond them
    EXPECT_EQ(saved._storyDatas[0]._bookDatas[1]._currentChapterIndex, 4);
    EXPECT_EQ(saved._storyDatas[1]._bookDatas[0]._currentChapterIndex, 2);
}

// A book that grew: a chapter the file does not list follows the one before it, so after the
// finished chapters it is the one to play (and Resume while a chapter is in progress).
TEST_F(PlayerDataManagerTest, AChapterTheFileDoesNotKnowFollowsTheOneBeforeIt) {
    struct Case {
        int current;
        bool chapterEnd;
        std::vector<S> want;
    };
    // The file lists two chapters and the catalogue has three, so index 2 points at the unlisted
    // one: Play with the flag set, Resume without. With index 1 it still lies ahead and stays
    // Locked.
    const Case kCases[] = {
        {2, true, {S::Complete, S::Complete, S::Play}},
        {2, false, {S::Complete, S::Complete, S::Resume}},
        {1, true, {S::Complete, S::Play, S::Locked}},
    };
    for (const Case& c : kCases) {
        WriteFile(ProgressFile(), fmt::format(R"({{"_storyDatas": [{{"_bookDatas": [
            {{"_currentChapterIndex": {}, "_chapterData": [{{}}, {{}}]}}]}}],
            "gameManagerData": {{"_isChapterEnd": {}}}}})",
                                              c.current, c.chapterEnd));
        LoadCatalog();
        EXPECT_THAT(FirstBookStatuses(*Data()._catalogData), testing::ElementsAreArray(c.want))
            << c.current << " " << c.chapterEnd;
    }
}

// A player in the middle of the first book: chapter 2 started, some gems spent, a hair style
// collected in a story, a name entered.
void PlayToMidBook(PlayerDataManager& data, GameManager& game) {
    // SaveCurrency takes gems first, then keys. From a new player's 20 and 3 these calls leave 14
    // gems and 1 key.
    game.SaveCurrency(6, 0, CurrencyConsume::Deduct);
    game.SaveCurrency(0, 2, CurrencyConsume::Deduct);
    game.SetSFX(false);
    game.SetPlayerName("Mira");
    Book& book = data._catalogData->_stories[0]._books[0];
    book._currentChapterIndex = 1;
    book._chapters[0]._chapterStatus = ChapterStatus::Complete;
    book._chapters[1]._chapterStatus = ChapterStatus::Resume;
    // The flag belongs with the index set above: index 1 with chapter end off is what derives
    // Resume for the second chapter at the next load.
    game.SetChapterEnd(false);
    PlayerCustomizationSO& looks = *data._playerCustomizationData;
    // 5 is a place in content's hair list, while the selected index counts within the player's own
    // collection. Four styles become five, so the selection is 4, the style just added. The total
    // has to go up before the selection is taken from it.
    data.playerCustomizeDataIndex._hairCustomizationIndex.push_back(5);
    looks._totalHairCollected += 1;
    looks._hairSelectedIndex = looks._totalHairCollected - 1;
    looks._bodyToneSelectedIndex = 2;
    looks._outfitSelectedIndex = 1;
    looks._isFirstTimeHairCustomized = true;
}

TEST_F(PlayerDataManagerTest, MidBookFileMatchesGoldenAndReadsBackToTheSameFile) {
    LoadCatalog();
    PlayToMidBook(Data(), Game());
    ASSERT_TRUE(Data().SavePlayerData());
    const std::string golden = ReadFile(STORY_TEST_DATA "/player_data_mid_book.json");
    EXPECT_EQ(ReadFile(ProgressFile()), golden);

    StartEngine();
    LoadCatalog();
    EXPECT_EQ(Data()._playerGameData->_playerName, "Mira");
    EXPECT_EQ(Data()._playerGameData->_gemsCount, 14);
    EXPECT_THAT(FirstBookStatuses(*Data()._catalogData), ElementsAre(S::Complete, S::Resume, S::Locked));
    ASSERT_EQ(Data()._hairCollected.size(), 5u);
    // Selected index 4 must lead through the collected list to content's style 5, not to content's
    // style 4.
    EXPECT_EQ(Data().GetPlayerHairData(Data()._playerCustomizationData->_hairSelectedIndex)._hairTitle,
              content_.playerCustomization->_playerHairSO[5]._hairTitle);
    ASSERT_TRUE(Data().SavePlayerData());
    EXPECT_EQ(ReadFile(ProgressFile()), golden);
}

TEST_F(PlayerDataManagerTest, NameEnteredDuringPlayIsRestoredAtNextStart) {
    LoadCatalog();
    // Quotes need escaping and some of the other characters take several bytes, so both writing
    // and reading are tried. Quitting does the save; SavePlayerData is not called.
    Game().SetPlayerName("Zoë \"Z\" ✓");
    engine_->ApplicationQuit();
    StartEngine();
    LoadCatalog();
    EXPECT_EQ(Game().PlayerName(), "Zoë \"Z\" ✓");
}

struct SaveMomentCase {
    const char* name;
    void (*moment)(engine::Engine&);
    bool saves;
};
const SaveMomentCase kSaveMoments[] = {
    {"pause", [](engine::Engine& e) { e.ApplicationPause(true); }, true},
    {"resume", [](engine::Engine& e) { e.ApplicationPause(false); }, false},
    {"focus_lost", [](engine::Engine& e) { e.ApplicationFocus(false); }, true},
    {"focus_gained", [](engine::Engine& e) { e.ApplicationFocus(true); }, false},
    {"quit", [](engine::Engine& e) { e.ApplicationQuit(); }, true},
};
class SaveMoments : public ManagerTest, public testing::WithParamInterface<SaveMomentCase> {};

TEST_P(SaveMoments, WriteTheLiveStateWhenTheGameGoesAway) {
    LoadCatalog();
    // Changes live state only. The first-start file holds 20 gems, so after the event 120 on disk
    // means it was saved and 20 means it was not.
    Game().SaveCurrency(100, 0, CurrencyConsume::Add);
    GetParam().moment(*engine_);
    PlayerData onDisk;
    ASSERT_TRUE(engine::json::Read(ReadFile(ProgressFile()), onDisk));
    EXPECT_EQ(onDisk.gameManagerData._gemsData, GetParam().saves ? 120 : 20);
}
INSTANTIATE_TEST_SUITE_P(Cases, SaveMoments, testing::ValuesIn(kSaveMoments),
                         [](const auto& info) { return std::string(info.param.name); });

struct DamagedCase {
    const char* name;
    const char* text;
};
// One unusable part is enough to give up the whole file: wrong_type is well-formed JSON with a
// single bad value, yet the player starts anew. The text reaches the test as a C string, so a case
// with a zero byte inside would be cut short there.
const DamagedCase kDamaged[] = {
    {"empty", ""},
    {"truncated", R"({"_storyDatas": [{"_storyName": "Harb)"},
    {"not_an_object", "[1, 2, 3]"},
    {"wrong_type", R"({"gameManagerData": {"_gemsData": "lots"}})"},
    {"binary", "\x89PNG\r\n\x1a\n\xff\xfe"},
};
class DamagedProgressFile : public ManagerTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedProgressFile, IsSetAsideAndThePlayerStartsAnew) {
    const std::string damaged = GetParam().text;
    WriteFile(ProgressFile(), damaged);
    engine::log::Capture log;
    LoadCatalog();

    std::vector<fs::path> aside;
    // The name goes on after the prefix, so the copy is found by searching the folder. Exactly one
    // is expected, holding the original bytes.
    for (const auto& entry : fs::directory_iterator(folder_)) {
        if (entry.path().filename().string().starts_with("PlayerData.json.damaged-"))
            aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u) << log.Text();
    EXPECT_EQ(ReadFile(aside[0]), damaged);
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "starting as a new player")) << log.Text();
    EXPECT_EQ(ReadFile(ProgressFile()), ReadFile(STORY_TEST_DATA "/player_data_new.json"));
    EXPECT_THAT(FirstBookStatuses(*Data()._catalogData), ElementsAre(S::Play, S::Locked, S::Locked));
}
INSTANTIATE_TEST_SUITE_P(Cases, DamagedProgressFile, testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

// Makes a folder refuse new names for as long as it lives: by its permissions, or, for a user
// they do not stop (root), by the file system's immutable flag.
class LockedFolder {
public:
    explicit LockedFolder(const fs::path& folder) : folder_(folder) {
        fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::remove);
        // The attempt decides, not the permission bits: if removing them was enough, the immutable
        // flag is left alone.
        if (!Writable()) return;
        int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0) ::close(fd);
    }
    ~LockedFolder() { Unlock(); }
    // False when neither way worked; the caller then has to skip its test.
    bool Locked() const { return !Writable(); }
    // May be called more than once: the destructor calls it again after an explicit Unlock, finds
    // immutable_ false and just adds a permission already there. The immutable flag has to go
    // first, since Linux refuses a permission change on an immutable folder.
    void Unlock() {
        if (immutable_) {
            int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0) ::close(fd);
            immutable_ = false;
        }
        fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add);
    }

private:
    // Creates a real file, because for root the permission bits do not tell the outcome. The
    // temporary stream closes at the end of the condition, so the probe is closed before it is
    // removed.
    bool Writable() const {
        const fs::path probe = folder_ / "probe";
        if (!std::ofstream(probe).good()) return false;
        fs::remove(probe);
        return true;
    }
    fs::path folder_;
    bool immutable_ = false;
};

TEST_F(PlayerDataManagerTest, DamagedFileThatCannotBeSetAsideIsNeverOverwritten) {
    const std::string damaged = "{ not json";
    WriteFile(ProgressFile(), damaged);
    // The file is written before the folder is locked, since no new name can be created
    // afterwards. The lock also keeps the manager from renaming the damaged file.
    LockedFolder lock(folder_);
    if (!lock.Locked()) GTEST_SKIP() << "this file system lets the folder be changed anyway";
    engine::log::Capture log;
    LoadCatalog();
    Game().SaveCurrency(5, 0, CurrencyConsume::Add);
    Data().SavePlayerData();
    // The catalogue scene is built again: the new manager's reload sees the run's progress.
    engine_->Scenes().LoadScene(kCatalogSceneName);
    engine_->Frame(engine::Engine::kStepSeconds);
    lock.Unlock();

    EXPECT_EQ(ReadFile(ProgressFile()), damaged);
    // 20 starting gems plus the 5 added: the second load in this run must not reset the live state
    // to a new player's, although no usable file holds it.
    EXPECT_EQ(Game().Gems(), 25);
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "could not be set aside")) << log.Text();
}

TEST_F(PlayerDataManagerTest, ManagerOfAReloadedCatalogueRefreshesStatusesAndGoes) {
    LoadCatalog();
    PlayerDataManager* first = &Data();
    // A chapter was finished: the book moves on and the file is saved, as the chapter end does.
    Data()._catalogData->_stories[0]._books[0]._currentChapterIndex = 1;
    Game().SetChapterEnd(true);
    ASSERT_TRUE(Data().SavePlayerData());
    // The index is already 1, yet the statuses are the old ones: they are derived during a load,
    // and neither the index change nor the save touches them.
    EXPECT_THAT(FirstBookStatuses(*Data()._catalogData), ElementsAre(S::Play, S::Locked, S::Locked));

    engine_->Scenes().LoadScene(kCatalogSceneName);
    engine_->Frame(engine::Engine::kStepSeconds);
    // The rebuilt scene brings a manager of its own; the statuses are refreshed from index 1 with
    // chapter end on, and the first manager is the one that stays registered.
    EXPECT_EQ(&Data(), first);
    EXPECT_THAT(FirstBookStatuses(*Data()._catalogData), ElementsAre(S::Complete, S::Play, S::Locked));
    EXPECT_EQ(engine_->FindObjectsOfType<PlayerDataManager>().size(), 1u);
    EXPECT_EQ(Data()._hairCollected.size(), 4u);  // the registered manager keeps its own lists
}

TEST_F(PlayerDataManagerTest, AccessorBeforeAnyManagerAnswersEmptyRecordsAndNeverWrites) {
    engine::log::Capture log;
    PlayerDataManager& standIn = PlayerDataManager::_playerDataManager();
    EXPECT_EQ(standIn._playerGameData->_keysCount, 2);
    EXPECT_TRUE(standIn._catalogData->_stories.empty());
    EXPECT_FALSE(standIn.SavePlayerData());
    EXPECT_FALSE(fs::exists(ProgressFile()));
    // A second call gives the same object and logs nothing more, hence the warning count of 1.
    EXPECT_EQ(&PlayerDataManager::_playerDataManager(), &standIn);
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "used before any was created"), 1u);

    // A manager created afterwards takes its place and loads the file.
    LoadCatalog();
    EXPECT_NE(&Data(), &standIn);
    EXPECT_TRUE(PlayerDataManager::HasRegisteredInstance());
    EXPECT_TRUE(fs::exists(ProgressFile()));
}

TEST_F(PlayerDataManagerTest, ManagerWithoutContentUsesEmptyRecordsAndSaysSo) {
    engine::log::Capture log;
    auto& scene = engine_->Scenes().Persistent();
    // The manager sets itself up inside AddComponent: the checks follow with no frame in between.
    PlayerDataManager& bare = scene.CreateObject("Bare").AddComponent<PlayerDataManager>();
    ASSERT_TRUE(bare._catalogData);
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "has no content records")) << log.Text();
    EXPECT_TRUE(fs::exists(ProgressFile()));
}

}  // namespace
}  // namespace game
