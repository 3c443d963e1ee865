// Reads the starting values of a run's live records from content (game.json, appearance.json,
// catalog.json) and the content settings of the catalogue scene's managers. Bad content never
// stops the game: every problem is logged with the file and the JSON path, and defaults stay.
#pragma once

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "content/content_folder.h"
#include "core/audio_manager.h"
#include "core/content_references.h"
#include "engine/json_record.h"

namespace game {

/// Where the game's content lives: by default the content installed beside the program, else the
/// source tree's.
struct ContentPaths {
    std::filesystem::path contentFolder = DefaultContentFolder();

    std::filesystem::path GameFile() const { return contentFolder / "game.json"; }
    std::filesystem::path AppearanceFile() const { return contentFolder / "appearance.json"; }
    std::filesystem::path CatalogFile() const { return contentFolder / "catalog.json"; }
    std::filesystem::path AudioFile() const { return contentFolder / "audio.json"; }
};

/// The game manager's content values, read from an optional "GameManager" object of game.json:
///   "GameManager": {"parallexValue": {"x": 0.5, "y": 0.2}, "accelometerValue": 1.5}
struct GameManagerContent {
    struct Parallax {
        float x = 0;
        float y = 0;
        static constexpr auto Fields() {
            return std::tuple{engine::Field("x", &Parallax::x), engine::Field("y", &Parallax::y)};
        }
    };
    Parallax parallexValue;
    float accelometerValue = 0;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("parallexValue", &GameManagerContent::parallexValue),
                          engine::Field("accelometerValue", &GameManagerContent::accelometerValue)};
    }
};

/// The interface sounds, read from the optional audio.json:
///   {"audioType": [{"audioClip": "click", "_audioBehaviourType": "ButtonClick", "isLoop": false}]}
/// and the order of the chapters' music list ("musicList": track names; see MusicTracks).
struct AudioContent {
    std::vector<AudioType> audioType;
    std::vector<std::string> musicList;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("audioType", &AudioContent::audioType),
                          engine::Field("musicList", &AudioContent::musicList)};
    }
};

/// Everything the scene builders hand to the managers they create. Loaded once per run.
struct GameContentSet {
    ContentPaths paths;  // the folder the records were read from; the scenes read theirs there too
    ContentReferences records;
    GameManagerContent gameManager;
    AudioContent audio;
};

/// Loads the content of a run. Each problem becomes one line "<file>: <JSON path>: <message>",
/// logged as an error and appended to `errors` when given; what could not be read keeps the
/// records' initialisers.
GameContentSet LoadContentRecords(const ContentPaths& paths, std::vector<std::string>* errors = nullptr);

}  // namespace game
