// A data folder as a player leaves it after the first chapters of book 1: the progress file at a
// later chapter with the look done, and the book save holding the player's name. Written before
// the first boot, as a player's phone would hold it.
#pragma once

#include <filesystem>
#include <string>

#include "engine/files.h"

namespace game::journey {

/// Writes the progress file (chapters before `chapterIndex` complete, that one to play, no
/// chapter in progress), the preferences of a player whose first look is done, and a book save
/// naming the player `name`. Does nothing when the folder already holds a progress file.
inline void WriteProgressAtChapter(const std::filesystem::path& folder, int chapterIndex, const std::string& name) {
    if (std::filesystem::exists(folder / "PlayerData.json")) return;
    std::string statuses;
    for (int i = 0; i < 5; ++i) {
        if (i) statuses += ", ";
        statuses += i < chapterIndex ? R"({"_chapterStatus": "Complete"})"
                                     : i == chapterIndex ? R"({"_chapterStatus": "Play"})" : R"({"_chapterStatus": "Locked"})";
    }
    engine::WriteText(folder / "PlayerData.json", R"({"_storyDatas": [{"_storyName": "Harbour Lights", "_bookDatas": [
        {"_currentChapterIndex": )" + std::to_string(chapterIndex) + R"(, "_chapterData": [)" + statuses + R"(],
         "_currentClothIndex": 0, "_currentHairIndex": 0}]}],
      "playerCustomizationData": {"_selectedBodyToneIndex": 0, "_selectedHairIndex": 0, "_selectedOutFitIndex": 0,
        "_totalCollectedOutFit": 3, "_totalCollectedHair": 4, "_isFirstTimeHairCustomized": true,
        "_isFirstTimeOutFitCustomized": true,
        "playerCustomizeData": {"_outFitCustomizationIndex": [0, 1, 2], "_hairCustomizationIndex": [0, 1, 2, 3]}},
      "gameManagerData": {"_gemsData": 20, "_keysData": 2, "_isMusicOn": true, "_isSFX": true, "_isChapterEnd": true,
        "_isParallaxEnable": true, "_isResetData": false, "_playerName": ")" + name + R"("},
      "inventoryData": {"_clothIndices": [], "_hairIndices": []}})");
    engine::WriteText(folder / "preferences.json", R"({"CharacterInit": 1})");
    std::filesystem::create_directories(folder / "BookSaves");
    engine::WriteText(folder / "BookSaves" / "S1B1.json", R"({"stringVars": [{"key": "playerName", "value": ")" +
                                                                   name + R"("}], "intVars": [], "floatVars": [], "boolVars": []})");
}

}  // namespace game::journey
