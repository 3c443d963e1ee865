// The progress file's load, save and new-player set-up, and the derivation of chapter statuses.
#include "core/player_data_manager.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "core/progress_file_text.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/static_state.h"

namespace game {
namespace {

// What the run knows about the single instance and the progress file. Reset with the engine.
struct RunState {
    // Filled by the first Awake that finds it empty. While it is set, later managers do not
    // replace it but destroy their own game object.
    engine::Weak<PlayerDataManager> instance;
    // Made on demand by _playerDataManager() and kept even after a real manager registers, so a
    // reference handed out earlier stays valid until the engine reset.
    std::unique_ptr<PlayerDataManager> standIn;
    // Set when a damaged progress file could not be moved aside: it is then never written over,
    // and the run keeps what it would have saved here, so reloads still see the run's progress.
    std::optional<std::string> heldText;
    // The lambda captures this, so the state must stay at one address; the function-local static
    // in Run() guarantees that. Clearing heldText here matters most: left over, it would be loaded
    // in the next run instead of that run's file.
    engine::StaticReset reset{[this] {
        instance.Reset();
        standIn.reset();
        heldText.reset();
    }};
};

// Built on first use, so the state does not depend on the order in which globals of different
// source files are initialised.
RunState& Run() {
    static RunState state;
    return state;
}

// A chapter's status from its book's current chapter and the global chapter-end flag.
ChapterStatus DerivedStatus(int chapter, int current, bool chapterEnd) {
    // With current 2 in a book of four, chapters 0 and 1 are Complete, 2 is Play or Resume, and 3
    // is Locked. With current 4 all four are Complete.
    if (chapter < current) return ChapterStatus::Complete;
    if (chapter > current) return ChapterStatus::Locked;
    // The flag is true while no chapter is in progress, so the current chapter is offered as a
    // fresh start; false means the player left in the middle of it.
    return chapterEnd ? ChapterStatus::Play : ChapterStatus::Resume;
}

// The chapter progress of a loaded file: every book's current chapter, and every chapter's
// status derived from it (the stored status names are not read). The file's lists drive the
// walk and catalogue entries are found by the same positions; entries the catalogue no longer
// has are skipped and the rest still loads. A book's chapters are all derived, also those added
// after the file was written, so a player who had finished the book finds the new chapter to play.
void LoadChapterProgress(const std::vector<StoryData>& storyDatas, bool chapterEnd, CatalogSO& catalog) {
    // Adds up skipped entries from all three levels for one warning at the end. A skipped story
    // counts as one, however many books it holds.
    std::size_t ignored = 0;
    std::vector<Story>& stories = catalog._stories;
    for (std::size_t i = 0; i < storyDatas.size(); ++i) {
        const StoryData& storyData = storyDatas[i];
        if (i >= stories.size()) {
            ++ignored;
            continue;
        }
        for (std::size_t j = 0; j < storyData._bookDatas.size(); ++j) {
            const BookData& bookData = storyData._bookDatas[j];
            if (j >= stories[i]._books.size()) {
                ++ignored;
                continue;
            }
            // Its chapter statuses stay as they are too, and the entry is not counted as ignored.
            if (bookData._chapterData.empty()) continue;  // the book keeps its content index
            Book& book = stories[i]._books[j];
            const int chapterCount = static_cast<int>(book._chapters.size());
            int current = bookData._currentChapterIndex;
            // A value equal to chapterCount is valid and means the book is finished. With 5
            // chapters, 5 passes, 7 becomes 5 and -1 becomes 0.
            if (current < 0 || current > chapterCount) {
                engine::log::Warning(fmt::format(
                    "Progress file: book {} of story {} has current chapter {} but {} chapters; using {}", j,
                    i, current, chapterCount, std::clamp(current, 0, chapterCount)));
                current = std::clamp(current, 0, chapterCount);
            }
            book._currentChapterIndex = current;
            // Bounded by the catalogue's chapters, not the file's. If the file was written with 3
            // chapters and current 3, and the book now has 4, chapters 0 to 2 become Complete and
            // chapter 3 becomes Play or Resume.
            for (std::size_t k = 0; k < book._chapters.size(); ++k)
                book._chapters[k]._chapterStatus = DerivedStatus(static_cast<int>(k), current, chapterEnd);
            // The comparison guards the unsigned subtraction below, which would wrap to a huge
            // count if the file listed fewer chapters than the book has. With 5 listed and 3
            // present, 2 are added.
            if (bookData._chapterData.size() > book._chapters.size())
                ignored += bookData._chapterData.size() - book._chapters.size();
        }
    }
    if (ignored > 0) {
        engine::log::Warning(fmt::format(
            "Progress file lists {} stories, books or chapters the catalogue does not have; they are ignored",
            ignored));
    }
}

// The ids come as a separate argument because the manager holds them outside the looks record.
// LoadPlayerDataFromFileInSO copies the same fields the other way, so a field added here needs its
// line there too.
void CopySelectionTo(const PlayerCustomizationSO& looks, const PlayerCustomizeDataIndex& ids,
                     PlayerCustomizationData& out) {
    out._selectedBodyToneIndex = looks._bodyToneSelectedIndex;
    out._selectedHairIndex = looks._hairSelectedIndex;
    out._selectedOutFitIndex = looks._outfitSelectedIndex;
    out._totalCollectedOutFit = looks._totalOutfitCollected;
    out._totalCollectedHair = looks._totalHairCollected;
    out._isFirstTimeHairCustomized = looks._isFirstTimeHairCustomized;
    out._isFirstTimeOutFitCustomized = looks._isFirstTimeOutFitCustomized;
    out.playerCustomizeData = ids;
}

// Some names differ between the two sides: _isSFXOn is stored as _isSFX and _chapterEnd as
// _isChapterEnd. Without withResetFlag, the target's _isResetData keeps the value it had, which is
// false in a fresh tree.
void CopyGameDataTo(const PlayerGameDataSO& state, GameManagerData& out, bool withResetFlag) {
    out._gemsData = state._gemsCount;
    out._keysData = state._keysCount;
    out._isMusicOn = state._isMusicOn;
    out._isSFX = state._isSFXOn;
    out._isParallaxEnable = state._isParallaxEnable;
    if (withResetFlag) out._isResetData = state._isResetData;
    out._isChapterEnd = state._chapterEnd;
    out._playerName = state._playerName;
}

}  // namespace

// The four records are shared with the other holders of these references, while the collected ids
// are this manager's own copy. A reload through one manager therefore changes the shared records
// for all of them, but the id lists only in itself.
PlayerDataManager::PlayerDataManager(const ContentReferences& content)
    : _playerCustomizationData(content.playerCustomization),
      _playerGameData(content.playerGameData),
      _catalogData(content.catalog),
      _playerFTUData(content.playerFTUData),
      playerCustomizeDataIndex(content.playerCustomizeDataIndex) {}

PlayerDataManager& PlayerDataManager::_playerDataManager() {
    RunState& run = Run();
    if (PlayerDataManager* live = run.instance.Get()) return *live;
    if (!run.standIn) {
        engine::log::Warning(
            "PlayerDataManager used before any was created: answering with empty records that are never "
            "saved; the catalogue scene should create the manager first");
        // Created outside a scene, so Awake does not run and gameDataPath is not set. With an
        // empty path, WriteProgressFile returns false before it touches the disk.
        run.standIn = std::make_unique<PlayerDataManager>();
        // The default constructor leaves the record pointers null; they are filled before a caller
        // can dereference them.
        run.standIn->EnsureRecords();
    }
    return *run.standIn;
}

bool PlayerDataManager::HasRegisteredInstance() {
    return Run().instance.Get() != nullptr;
}

// Replaces null pointers only, so records supplied by content are kept. Methods that dereference
// the records call this first, which makes them usable even before Awake; when all four are
// present it returns without building the defaults.
void PlayerDataManager::EnsureRecords() {
    if (_playerCustomizationData && _playerGameData && _catalogData && _playerFTUData) return;
    ContentReferences defaults = ContentReferences::Defaults();
    if (!_playerCustomizationData) _playerCustomizationData = defaults.playerCustomization;
    if (!_playerGameData) _playerGameData = defaults.playerGameData;
    if (!_catalogData) _catalogData = defaults.catalog;
    if (!_playerFTUData) _playerFTUData = defaults.playerFTUData;
}

// ---------------------------------------------------------------- creation and save moments

void PlayerDataManager::Awake() {
    if (!(_playerCustomizationData && _playerGameData && _catalogData && _playerFTUData)) {
        engine::log::Error(fmt::format(
            "PlayerDataManager on {} has no content records: using empty ones; build it with the run's "
            "content references",
            gameObject().Path()));
        EnsureRecords();
    }
    RunState& run = Run();
    // The first manager survives scene changes, so the pause, focus and quit saves keep working in
    // later scenes.
    if (!run.instance) {
        run.instance = this;
        GetEngine().Scenes().DontDestroyOnLoad(gameObject());
    } else {
        // There is no return after this: the rest of Awake still runs on this object and uses its
        // members.
        GetEngine().Destroy(gameObject());
    }
    // A later manager reads the file once more into the shared records before it goes: this is
    // how the catalogue's statuses follow a chapter that has just ended.
    SetDataPath();
    // Needs the path set just before. With an empty path the load would take the new-player branch
    // and reset the live records.
    LoadPlayerData();
}

// Saves on the way into the pause, because a mobile system may end a paused application without a
// quit callback.
void PlayerDataManager::OnApplicationPause(bool paused) {
    if (paused) SavePlayerData();
}

// One interruption can bring both a focus loss and a pause. The second save then simply writes the
// whole live state again.
void PlayerDataManager::OnApplicationFocus(bool focused) {
    if (!focused) SavePlayerData();
}

void PlayerDataManager::OnApplicationQuit() {
    SavePlayerData();
}

// ---------------------------------------------------------------- the file

void PlayerDataManager::SetDataPath() {
    // Joined as plain strings because kFileName begins with a slash; the path operator / would
    // treat it as an absolute path on POSIX systems and drop the data folder.
    gameDataPath = GetEngine().DataFolder().string() + std::string(kFileName);
}

void PlayerDataManager::LoadPlayerData() {
    EnsureRecords();
    RunState& run = Run();
    // Comes before the look at the disk, since the file there is still the damaged one. Reading it
    // again would start the player anew at each scene that creates a manager.
    if (run.heldText) {
        PlayerData held;
        ReadProgressFileText(*run.heldText, held);
        LoadPlayerDataFromFileInSO(held);
        return;
    }
    std::error_code error;
    if (gameDataPath.empty() || !std::filesystem::exists(gameDataPath, error)) {
        StartAsNewPlayer();
        return;
    }

    std::string problem;
    PlayerData data;
    if (std::optional<std::string> text = engine::ReadText(gameDataPath)) {
        // The result decides whether data is used at all: on failure problem is set, and whatever
        // was read so far is dropped.
        engine::json::ReadResult result = ReadProgressFileText(*text, data);
        if (!result) {
            problem =
                fmt::format("it cannot be parsed: {}",
                            result.errors.empty() ? std::string("unknown error") : result.errors.front());
        }
    } else {
        problem = "it cannot be read";
    }
    if (problem.empty()) {
        LoadPlayerDataFromFileInSO(data);
        return;
    }

    // The damaged file goes aside before anything is written in its place.
    const std::string reason = fmt::format(
        "Progress file {} is set aside because {}; starting as a new player", gameDataPath, problem);
    if (!engine::MoveAside(gameDataPath, reason)) {
        engine::log::Error(fmt::format(
            "Progress file {} could not be set aside; it is left as it is and this run keeps its progress in "
            "memory only",
            gameDataPath));
        // An engaged but empty text is enough to switch WriteProgressFile to memory. This must
        // happen before StartAsNewPlayer, whose save then replaces the empty text with the new
        // player's tree, so a later reload has something to parse.
        run.heldText = std::string();
    }
    StartAsNewPlayer();
}

void PlayerDataManager::StartAsNewPlayer() {
    ResetPlayerCustomizationOnStart();
    ResetPlayeGameDataOnStart();
    ResetCatlogDataOnStart();
    // Comes last because the new file is built from the records the three resets have just
    // changed.
    SaveInventoryDataOnFileNotExist();
}

// False means that nothing reached the disk, whether the write was refused or not attempted. The
// event is raised only for an attempted write, so listeners hear nothing in the held-text and
// no-path cases.
bool PlayerDataManager::WriteProgressFile(const std::string& text) {
    RunState& run = Run();
    if (run.heldText) {
        // Each save replaces the held text whole, just as it would replace the file, so a reload
        // sees the latest save.
        run.heldText = text;
        return false;
    }
    if (gameDataPath.empty()) {
        // Saves come with each pause and focus loss, so the warning is limited to one per manager.
        if (!warnedNoPath_) {
            engine::log::Warning("PlayerDataManager has no progress file path: nothing is saved");
            warnedNoPath_ = true;
        }
        return false;
    }
    const bool written = engine::WriteAtomic(gameDataPath, text);
    onProgressFileWritten.Raise(written);
    return written;
}

bool PlayerDataManager::SavePlayerData() {
    EnsureRecords();
    return WriteProgressFile(WriteProgressFileText(SavePlayerDataInFileFromSO()));
}

// Not a plain save: building the new player's tree also sets the live gems and keys back to their
// initial values. Calling it during a game would lose the player's currency.
bool PlayerDataManager::SaveInventoryDataOnFileNotExist() {
    EnsureRecords();
    return WriteProgressFile(WriteProgressFileText(SavePlayerDataInGameDataOnFileNotExist()));
}

// ---------------------------------------------------------------- the trees

PlayerData PlayerDataManager::SavePlayerDataInFileFromSO() {
    EnsureRecords();
    PlayerData data;
    CopySelectionTo(*_playerCustomizationData, playerCustomizeDataIndex, data.playerCustomizationData);
    CopyGameDataTo(*_playerGameData, data.gameManagerData, true);
    data._storyDatas.reserve(_catalogData->_stories.size());
    for (const Story& story : _catalogData->_stories) {
        StoryData& storyData = data._storyDatas.emplace_back();
        storyData._storyName = story._storyName;
        storyData._bookDatas.reserve(story._books.size());
        for (const Book& book : story._books) {
            BookData& bookData = storyData._bookDatas.emplace_back();
            bookData._currentChapterIndex = book._currentChapterIndex;
            bookData._chapterData.reserve(book._chapters.size());
            for (const Chapter& chapter : book._chapters) {
                // The names are not read back, but the number of entries matters: a book stored
                // with an empty list is passed over by LoadChapterProgress, and its current
                // chapter with it.
                bookData._chapterData.push_back(ChapterData{ChapterStatusName(chapter._chapterStatus)});
            }
        }
    }
    return data;
}

PlayerData PlayerDataManager::SavePlayerDataInGameDataOnFileNotExist() {
    EnsureRecords();
    // The story list stays empty in this tree. Loading it back leaves the catalogue's chapter
    // progress untouched until a normal save has written the stories.
    PlayerData data;
    PlayerCustomizationSO& looks = *_playerCustomizationData;
    CopySelectionTo(looks, playerCustomizeDataIndex, data.playerCustomizationData);
    AppendCollectedHair(looks._playerHairSO, playerCustomizeDataIndex._hairCustomizationIndex,
                        looks._totalHairCollected, _hairCollected);
    AppendCollectedOutFits(looks._playerOutFitSo, playerCustomizeDataIndex._outFitCustomizationIndex,
                           looks._totalOutfitCollected, _outFitCollected);
    PlayerGameDataSO& state = *_playerGameData;
    // Must precede CopyGameDataTo, which reads the live counts. With an initial gem value of 20,
    // both the live record and the file then hold 20.
    state._gemsCount = state._initialGemValue;
    state._keysCount = state._initialKeyValue;
    // A new player's file never carries a pending data reset.
    CopyGameDataTo(state, data.gameManagerData, false);
    return data;
}

void PlayerDataManager::LoadPlayerDataFromFileInSO(const PlayerData& data) {
    EnsureRecords();
    const PlayerCustomizationData& stored = data.playerCustomizationData;
    PlayerCustomizationSO& looks = *_playerCustomizationData;
    looks._bodyToneSelectedIndex = stored._selectedBodyToneIndex;
    looks._hairSelectedIndex = stored._selectedHairIndex;
    looks._outfitSelectedIndex = stored._selectedOutFitIndex;
    looks._totalOutfitCollected = stored._totalCollectedOutFit;
    looks._totalHairCollected = stored._totalCollectedHair;
    looks._isFirstTimeHairCustomized = stored._isFirstTimeHairCustomized;
    looks._isFirstTimeOutFitCustomized = stored._isFirstTimeOutFitCustomized;
    // The ids and the totals above have to be in place before the two calls below, which take them
    // as input.
    playerCustomizeDataIndex = stored.playerCustomizeData;

    AppendCollectedHair(looks._playerHairSO, playerCustomizeDataIndex._hairCustomizationIndex,
                        looks._totalHairCollected, _hairCollected);
    AppendCollectedOutFits(looks._playerOutFitSo, playerCustomizeDataIndex._outFitCustomizationIndex,
                           looks._totalOutfitCollected, _outFitCollected);

    const GameManagerData& game = data.gameManagerData;
    PlayerGameDataSO& state = *_playerGameData;
    state._gemsCount = game._gemsData;
    state._keysCount = game._keysData;
    state._isMusicOn = game._isMusicOn;
    state._isSFXOn = game._isSFX;
    state._isParallaxEnable = game._isParallaxEnable;
    state._isResetData = game._isResetData;
    state._chapterEnd = game._isChapterEnd;
    state._playerName = game._playerName;

    // Runs after the game data is copied, because the current chapter's status depends on the
    // _chapterEnd just loaded. Run earlier, it would use the flag from before the load and could
    // mix up Play and Resume.
    LoadChapterProgress(data._storyDatas, state._chapterEnd, *_catalogData);
}

// ---------------------------------------------------------------- resets and lookups

void PlayerDataManager::ResetPlayerCustomizationOnStart() {
    // The resets can be called before Awake has run, when the record pointer may still be null.
    EnsureRecords();
    _playerCustomizationData->RestPlayerCustomizationSOData();
}

void PlayerDataManager::ResetPlayeGameDataOnStart() {
    EnsureRecords();
    _playerGameData->ResetPlayerGameData();
}

void PlayerDataManager::ResetCatlogDataOnStart() {
    EnsureRecords();
    _catalogData->ResetCatalogSOData();
}

PlayerBodyToneData PlayerDataManager::GetPlayerToneData(int indexValue) {
    EnsureRecords();
    if (auto tone = ToneDataAt(_playerCustomizationData->_playerSkinToneSo, indexValue)) {
        _playerBodyToneData = *tone;
    } else {
        // Looking up a valid position 2 and then a missing 99 answers the tone of position 2
        // again. If no lookup has succeeded yet, the answer is the member's initial value.
        engine::log::Warning(
            fmt::format("No skin tone at position {}: keeping the previous one", indexValue));
    }
    return _playerBodyToneData;
}

// The position counts within _outFitCollected, so it is neither an outfit id nor a place in the
// full outfit list. That list is filled when a file is loaded or a new player is set up; before
// that, lookups take the warning branch.
PlayerOutFitData PlayerDataManager::GetPlayerOutFitData(int indexValue) {
    if (auto outfit = OutFitDataAt(_outFitCollected, indexValue)) {
        _playerOutFitData = *outfit;
    } else {
        engine::log::Warning(
            fmt::format("No collected outfit at position {}: keeping the previous one", indexValue));
    }
    return _playerOutFitData;
}

// As with outfits, the position refers to the collected list. No record pointer is dereferenced
// here, so EnsureRecords is not needed.
PlayerHairData PlayerDataManager::GetPlayerHairData(int indexValue) {
    if (auto hair = HairDataAt(_hairCollected, indexValue)) {
        _playerHairData = *hair;
    } else {
        engine::log::Warning(
            fmt::format("No collected hair at position {}: keeping the previous one", indexValue));
    }
    return _playerHairData;
}

}  // namespace game
