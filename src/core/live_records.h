// The live state records: currency, settings and flags; the appearance selection with the
// appearance catalogues; the first-time-use flags. Every run starts them from content
// (content/game.json, content/appearance.json); the game changes them in memory only.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/player_data.h"
#include "customization/appearance_records.h"
#include "engine/json_record.h"

namespace game {

struct PlayerGameDataSO {
    std::string _playerName;
    int _hourDiffereceForMaximumKeys = 0;  // content value for the key timer
    int _initialGemValue = 0;              // gem balance of a new player
    int _initialKeyValue = 0;              // key balance of a new player
    int _gemsCount = 0;
    int _keysCount = 2;
    bool _isMusicOn = false;
    bool _isSFXOn = false;
    bool _isParallaxEnable = true;
    bool _isResetData = false;  // carried between file and record; nothing else uses it
    int _chapterEndGemValue = 0;  // gems granted for chapter feedback
    bool _chapterEnd = true;      // no chapter in progress
    bool _isResetChapter = false;  // set by the book restart, consumed by the next chapter scene
    int _totalPremiumChoices = 0;  // premium choices taken in this run; never stored

    /// A new player's values: the initial balances, music, sound, chapter end and parallax on,
    /// no chapter reset pending, no premium choice taken.
    void ResetPlayerGameData();

    static constexpr auto Fields() {
        using R = PlayerGameDataSO;
        return std::tuple{engine::Field("_playerName", &R::_playerName),
                          engine::Field("_hourDiffereceForMaximumKeys", &R::_hourDiffereceForMaximumKeys),
                          engine::Field("_initialGemValue", &R::_initialGemValue),
                          engine::Field("_initialKeyValue", &R::_initialKeyValue),
                          engine::Field("_gemsCount", &R::_gemsCount),
                          engine::Field("_keysCount", &R::_keysCount),
                          engine::Field("_isMusicOn", &R::_isMusicOn),
                          engine::Field("_isSFXOn", &R::_isSFXOn),
                          engine::Field("_isParallaxEnable", &R::_isParallaxEnable),
                          engine::Field("_isResetData", &R::_isResetData),
                          engine::Field("_chapterEndGemValue", &R::_chapterEndGemValue),
                          engine::Field("_chapterEnd", &R::_chapterEnd),
                          engine::Field("_isResetChapter", &R::_isResetChapter),
                          engine::Field("_totalPremiumChoices", &R::_totalPremiumChoices)};
    }
};

/// The appearance selection (positions and counts into the catalogues and the collected
/// lists) and the three master catalogues, whose order never changes while the game runs.
struct PlayerCustomizationSO {
    int _bodyToneSelectedIndex = 0;  // position in _playerSkinToneSo
    int _outfitSelectedIndex = 0;    // position in the collected outfits, not an id
    int _hairSelectedIndex = 0;      // position in the collected hair styles, not an id
    bool _isFirstTimeHairCustomized = false;
    bool _isFirstTimeOutFitCustomized = false;
    int _totalHairCollected = 0;
    int _totalOutfitCollected = 0;
    int _initialPlayerHairCount = 0;   // content value; nothing reads it
    std::vector<PlayerHairSO> _playerHairSO;
    int _initialPlayerDressCount = 0;  // content value; nothing reads it
    std::vector<PlayerOutfitSO> _playerOutFitSo;
    std::vector<PlayerSkinToneSO> _playerSkinToneSo;

    /// A new player's selection: first tone, first collected hair and outfit, first-time flags
    /// clear, 4 hair styles and 3 outfits collected. The catalogues are left alone.
    void RestPlayerCustomizationSOData();

    static constexpr auto Fields() {
        using R = PlayerCustomizationSO;
        return std::tuple{engine::Field("_bodyToneSelectedIndex", &R::_bodyToneSelectedIndex),
                          engine::Field("_outfitSelectedIndex", &R::_outfitSelectedIndex),
                          engine::Field("_hairSelectedIndex", &R::_hairSelectedIndex),
                          engine::Field("_isFirstTimeHairCustomized", &R::_isFirstTimeHairCustomized),
                          engine::Field("_isFirstTimeOutFitCustomized", &R::_isFirstTimeOutFitCustomized),
                          engine::Field("_totalHairCollected", &R::_totalHairCollected),
                          engine::Field("_totalOutfitCollected", &R::_totalOutfitCollected),
                          engine::Field("_initialPlayerHairCount", &R::_initialPlayerHairCount),
                          engine::Field("_playerHairSO", &R::_playerHairSO),
                          engine::Field("_initialPlayerDressCount", &R::_initialPlayerDressCount),
                          engine::Field("_playerOutFitSo", &R::_playerOutFitSo),
                          engine::Field("_playerSkinToneSo", &R::_playerSkinToneSo)};
    }
};

/// First-time-use flags, each set once its first-time screen event has been sent. Not stored:
/// every run starts from content.
struct PlayerFTUDataSO {
    bool Game_Launch_FTU = false;
    bool Loading_Screen_FTU = false;
    bool Catlog_Entered_FTU = false;
    bool Chapter1_Entered_FTU = false;
    bool ChoiceMade_FTU = false;  // never set by the game
    bool Story_Clicked_FTU = false;

    /// Clears every flag.
    void ResetFTUData();

    static constexpr auto Fields() {
        using R = PlayerFTUDataSO;
        return std::tuple{engine::Field("Game_Launch_FTU", &R::Game_Launch_FTU),
                          engine::Field("Loading_Screen_FTU", &R::Loading_Screen_FTU),
                          engine::Field("Catlog_Entered_FTU", &R::Catlog_Entered_FTU),
                          engine::Field("Chapter1_Entered_FTU", &R::Chapter1_Entered_FTU),
                          engine::Field("ChoiceMade_FTU", &R::ChoiceMade_FTU),
                          engine::Field("Story_Clicked_FTU", &R::Story_Clicked_FTU)};
    }
};

/// The shape of content/game.json: one object per live record, keyed by the record's name.
struct GameContent {
    PlayerGameDataSO playerGameData;
    PlayerFTUDataSO playerFTUData;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("PlayerGameDataSO", &GameContent::playerGameData),
                          engine::Field("PlayerFTUDataSO", &GameContent::playerFTUData)};
    }
};

/// The shape of content/appearance.json: the appearance record with its catalogues, and the
/// collected ids a new player starts with (the player data manager's playerCustomizeDataIndex).
struct AppearanceContent {
    PlayerCustomizationSO playerCustomization;
    PlayerCustomizeDataIndex playerCustomizeDataIndex;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("PlayerCustomizationSO", &AppearanceContent::playerCustomization),
                          engine::Field("playerCustomizeDataIndex", &AppearanceContent::playerCustomizeDataIndex)};
    }
};

}  // namespace game
