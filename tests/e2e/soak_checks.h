// What must hold of a data folder whatever the player did or however the game was stopped: the
// progress file reads, balances are never negative, chapter statuses agree with the book's
// position, and every other JSON file the game keeps parses whole. For the soak and crash tests.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "core/player_data.h"
#include "core/player_data_manager.h"
#include "engine/files.h"
#include "engine/json_record.h"

namespace game::soak {

/// Every broken rule, one line each; empty when the folder is sound. A folder without a progress
/// file yet (the game never got that far) is sound when the rest is.
inline std::vector<std::string> DataFolderProblems(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> problems;
    const fs::path progress = folder / std::string(PlayerDataManager::kFileName).substr(1);
    std::error_code error;
    if (fs::exists(progress, error)) {
        std::optional<std::string> text = engine::ReadText(progress);
        PlayerData data;
        engine::json::ReadResult read;
        if (text) read = engine::json::Read(*text, data);
        if (!text || !read) {
            problems.push_back(fmt::format("{} does not read: {}", progress.string(),
                                           text ? fmt::format("{}", fmt::join(read.errors, "; ")) : "unreadable"));
        } else {
            if (data.gameManagerData._gemsData < 0) problems.push_back(fmt::format("gems {}", data.gameManagerData._gemsData));
            if (data.gameManagerData._keysData < 0) problems.push_back(fmt::format("keys {}", data.gameManagerData._keysData));
            for (std::size_t s = 0; s < data._storyDatas.size(); ++s) {
                for (std::size_t b = 0; b < data._storyDatas[s]._bookDatas.size(); ++b) {
                    const BookData& book = data._storyDatas[s]._bookDatas[b];
                    const auto& chapters = book._chapterData;
                    if (book._currentChapterIndex < 0 || book._currentChapterIndex > static_cast<int>(chapters.size()))
                        problems.push_back(fmt::format("story {} book {}: current chapter {} of {}", s, b,
                                                       book._currentChapterIndex, chapters.size()));
                    bool lockedSeen = false;
                    for (std::size_t c = 0; c < chapters.size(); ++c) {
                        const std::string& status = chapters[c]._chapterStatus;
                        const bool finished = static_cast<int>(c) < book._currentChapterIndex;
                        if (status == "Locked" && finished)
                            problems.push_back(fmt::format("story {} book {} chapter {}: finished yet Locked", s, b, c));
                        if (status == "Complete" && (lockedSeen || !finished))
                            problems.push_back(fmt::format("story {} book {} chapter {}: Complete {}", s, b, c,
                                                           lockedSeen ? "after a Locked chapter" : "beyond the book's position"));
                        if (status == "Locked") lockedSeen = true;
                    }
                }
            }
        }
    }
    // The other files the game keeps: preferences, book saves, save slots (temporaries of
    // interrupted writes are dot files and are never read).
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& file = it->path();
        if (!it->is_regular_file() || file.extension() != ".json" || file.filename().string().front() == '.') continue;
        std::optional<std::string> text = engine::ReadText(file);
        if (!text || nlohmann::json::parse(*text, nullptr, false).is_discarded())
            problems.push_back(fmt::format("{} is not whole JSON ({} bytes)", file.string(), text ? text->size() : 0));
    }
    return problems;
}

}  // namespace game::soak
