// The records of the progress file "/PlayerData.json", keys in the file's order. Plain data:
// building them from the live records and copying them back is the player data manager's job.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/json_record.h"

namespace game {

/// One chapter entry. Loading uses only how many there are: statuses are derived again from
/// the book's current chapter, so the stored name is for reference.
struct ChapterData {
    std::string _chapterStatus;  // a ChapterStatus name: "None", "Locked", "Play", "Complete", "Resume"

    static constexpr auto Fields() {
        return std::tuple{engine::Field("_chapterStatus", &ChapterData::_chapterStatus)};
    }
};

struct BookData {
    int _currentChapterIndex = 0;  // first chapter not yet finished; the only value loading uses
    std::vector<ChapterData> _chapterData;
    int _currentClothIndex = 0;  // always written as 0, never read
    int _currentHairIndex = 0;   // always written as 0, never read

    static constexpr auto Fields() {
        return std::tuple{engine::Field("_currentChapterIndex", &BookData::_currentChapterIndex),
                          engine::Field("_chapterData", &BookData::_chapterData),
                          engine::Field("_currentClothIndex", &BookData::_currentClothIndex),
                          engine::Field("_currentHairIndex", &BookData::_currentHairIndex)};
    }
};

/// One story; loading matches stories by position, the name is for reference.
struct StoryData {
    std::string _storyName;
    std::vector<BookData> _bookDatas;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("_storyName", &StoryData::_storyName),
                          engine::Field("_bookDatas", &StoryData::_bookDatas)};
    }
};

/// The collected hair and outfit ids, in the order they were collected.
struct PlayerCustomizeDataIndex {
    std::vector<int> _outFitCustomizationIndex;
    std::vector<int> _hairCustomizationIndex;

    bool operator==(const PlayerCustomizeDataIndex&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            engine::Field("_outFitCustomizationIndex", &PlayerCustomizeDataIndex::_outFitCustomizationIndex),
            engine::Field("_hairCustomizationIndex", &PlayerCustomizeDataIndex::_hairCustomizationIndex)};
    }
};

/// The appearance selection. The key order is the file format: the hair position comes
/// before the outfit position, but the outfit total before the hair total.
struct PlayerCustomizationData {
    int _selectedBodyToneIndex = 0;
    int _selectedHairIndex = 0;
    int _selectedOutFitIndex = 0;
    int _totalCollectedOutFit = 0;
    int _totalCollectedHair = 0;
    bool _isFirstTimeHairCustomized = false;
    bool _isFirstTimeOutFitCustomized = false;
    PlayerCustomizeDataIndex playerCustomizeData;

    static constexpr auto Fields() {
        using R = PlayerCustomizationData;
        return std::tuple{engine::Field("_selectedBodyToneIndex", &R::_selectedBodyToneIndex),
                          engine::Field("_selectedHairIndex", &R::_selectedHairIndex),
                          engine::Field("_selectedOutFitIndex", &R::_selectedOutFitIndex),
                          engine::Field("_totalCollectedOutFit", &R::_totalCollectedOutFit),
                          engine::Field("_totalCollectedHair", &R::_totalCollectedHair),
                          engine::Field("_isFirstTimeHairCustomized", &R::_isFirstTimeHairCustomized),
                          engine::Field("_isFirstTimeOutFitCustomized", &R::_isFirstTimeOutFitCustomized),
                          engine::Field("playerCustomizeData", &R::playerCustomizeData)};
    }
};

/// Currency, settings, flags and the player's name.
///
/// There is deliberately no member for the date-time "_lastSavedTimeForKeysGenerate": nothing
/// ever set or read it, the key timer keeps its own time in the preferences store, and so it
/// is not written. A file that still carries the key reads fine: unknown keys are ignored.
struct GameManagerData {
    int _gemsData = 0;
    int _keysData = 0;
    bool _isMusicOn = false;
    bool _isSFX = false;
    bool _isChapterEnd = false;  // true while no chapter is in progress
    bool _isParallaxEnable = false;
    bool _isResetData = false;
    std::string _playerName;

    static constexpr auto Fields() {
        using R = GameManagerData;
        return std::tuple{engine::Field("_gemsData", &R::_gemsData),
                          engine::Field("_keysData", &R::_keysData),
                          engine::Field("_isMusicOn", &R::_isMusicOn),
                          engine::Field("_isSFX", &R::_isSFX),
                          engine::Field("_isChapterEnd", &R::_isChapterEnd),
                          engine::Field("_isParallaxEnable", &R::_isParallaxEnable),
                          engine::Field("_isResetData", &R::_isResetData),
                          engine::Field("_playerName", &R::_playerName)};
    }
};

/// Two id lists that are always written empty and never read.
struct Inventory {
    std::vector<int> _clothIndices;
    std::vector<int> _hairIndices;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("_clothIndices", &Inventory::_clothIndices),
                          engine::Field("_hairIndices", &Inventory::_hairIndices)};
    }
};

/// The root of the progress file. Built whole for every save and dropped afterwards.
struct PlayerData {
    std::vector<StoryData> _storyDatas;  // one per catalogue story, in catalogue order
    PlayerCustomizationData playerCustomizationData;
    GameManagerData gameManagerData;
    Inventory inventoryData;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("_storyDatas", &PlayerData::_storyDatas),
                          engine::Field("playerCustomizationData", &PlayerData::playerCustomizationData),
                          engine::Field("gameManagerData", &PlayerData::gameManagerData),
                          engine::Field("inventoryData", &PlayerData::inventoryData)};
    }
};

}  // namespace game
