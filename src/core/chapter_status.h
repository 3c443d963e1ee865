// Where a chapter stands for the player, and its name as the progress file and content write it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/json_record.h"

namespace game {

enum class ChapterStatus {
    None = 0,      // shown without changes
    Locked = 1,    // after the book's current chapter
    Play = 2,      // the current chapter, not started since the last one was finished
    Complete = 3,  // before the book's current chapter
    Resume = 4,    // the current chapter while a chapter is in progress
};

/// "None", "Locked", "Play", "Complete" or "Resume"; a value outside the enum is written as
/// its number, so nothing is lost when it is saved.
std::string ChapterStatusName(ChapterStatus status);

/// The status of a name; names are case-sensitive.
std::optional<ChapterStatus> ParseChapterStatus(std::string_view name);

}  // namespace game

template <>
struct engine::json::EnumNames<game::ChapterStatus> {
    static constexpr std::pair<game::ChapterStatus, std::string_view> values[] = {
        {game::ChapterStatus::None, "None"},         {game::ChapterStatus::Locked, "Locked"},
        {game::ChapterStatus::Play, "Play"},         {game::ChapterStatus::Complete, "Complete"},
        {game::ChapterStatus::Resume, "Resume"},
    };
};
