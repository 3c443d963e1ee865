// Reading the content files into fresh live records.
#include "content/content_records.h"

#include <memory>
#include <optional>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/live_records.h"
#include "engine/files.h"
#include "engine/log.h"

namespace game {
namespace {

// Sends each problem to the log and, when the caller gave a list, to that list as well. The list
// is borrowed, so it must outlive this object.
class Problems {
public:
    explicit Problems(std::vector<std::string>* out) : out_(out) {}
    void Add(const std::filesystem::path& file, const std::string& message) {
        std::string line = fmt::format("{}: {}", file.string(), message);
        engine::log::Error(line);
        if (out_) out_->push_back(std::move(line));
    }
    // A result without errors adds nothing, so callers pass every result here without testing it
    // first.
    void Add(const std::filesystem::path& file, const engine::json::ReadResult& result) {
        for (const std::string& error : result.errors) Add(file, error);
    }

private:
    std::vector<std::string>* out_;
};

// The parsed file, or nothing (with the problem noted) when it is missing or not JSON.
std::optional<nlohmann::json> ParseFile(const std::filesystem::path& file, Problems& problems) {
    std::optional<std::string> text = engine::ReadText(file);
    if (!text) {
        problems.Add(file, "cannot be read; using the records' initial values");
        return std::nullopt;
    }
    nlohmann::json json;
    engine::json::ReadResult parsed = engine::json::Parse(*text, json);
    if (!parsed) {
        problems.Add(file, parsed);
        return std::nullopt;
    }
    // Valid JSON such as [] or 5 is refused here, so callers get either an object or nothing.
    if (!json.is_object()) {
        problems.Add(file, "expected an object at the top");
        return std::nullopt;
    }
    return json;
}

}  // namespace

// Each file is read into its own default-built record, so a file that fails leaves the others
// unaffected. The records are moved into shared ownership only once all the reading is done.
GameContentSet LoadContentRecords(const ContentPaths& paths, std::vector<std::string>* errors) {
    Problems problems(errors);
    GameContentSet set;
    set.paths = paths;

    GameContent game;
    if (auto json = ParseFile(paths.GameFile(), problems)) {
        problems.Add(paths.GameFile(), engine::json::FromJson(*json, game));
        // The section is optional, so its absence is no problem. The "/GameManager" prefix makes a
        // mistake inside it read as a path from the top of the file, not from the section.
        if (auto it = json->find("GameManager"); it != json->end()) {
            problems.Add(paths.GameFile(), engine::json::FromJson(*it, set.gameManager, "/GameManager"));
        }
    }
    AppearanceContent appearance;
    if (auto json = ParseFile(paths.AppearanceFile(), problems)) {
        problems.Add(paths.AppearanceFile(), engine::json::FromJson(*json, appearance));
    }
    CatalogSO catalog;
    if (auto json = ParseFile(paths.CatalogFile(), problems)) {
        problems.Add(paths.CatalogFile(), engine::json::FromJson(*json, catalog));
    }

    // The sounds are optional: without the file the interface is silent.
    std::error_code missing;
    // Existence is tested first because ParseFile reports a missing file as an error, while here
    // it earns only an info line. A file that exists but cannot be parsed is still an error.
    if (std::filesystem::exists(paths.AudioFile(), missing)) {
        if (auto json = ParseFile(paths.AudioFile(), problems)) {
            problems.Add(paths.AudioFile(), engine::json::FromJson(*json, set.audio));
        }
    } else {
        engine::log::Info(
            fmt::format("{} not found: interface sounds are silent", paths.AudioFile().string()));
    }

    // These pointers are set even when every file failed, then holding default records.
    // RegisterGameScenes relies on this when it dereferences the catalogue without a check.
    set.records.playerGameData = std::make_shared<PlayerGameDataSO>(std::move(game.playerGameData));
    set.records.playerFTUData = std::make_shared<PlayerFTUDataSO>(std::move(game.playerFTUData));
    set.records.playerCustomization =
        std::make_shared<PlayerCustomizationSO>(std::move(appearance.playerCustomization));
    set.records.playerCustomizeDataIndex = std::move(appearance.playerCustomizeDataIndex);
    set.records.catalog = std::make_shared<CatalogSO>(std::move(catalog));
    return set;
}

}  // namespace game
