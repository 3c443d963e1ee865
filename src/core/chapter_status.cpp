// Names of chapter statuses.
#include "core/chapter_status.h"

namespace game {

// Converts statuses to names and back through the EnumNames table; a value without an entry there,
// say 7, is written as "7".
std::string ChapterStatusName(ChapterStatus status) {
    std::string_view name = engine::json::EnumToName(status);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<int>(status));
}

std::optional<ChapterStatus> ParseChapterStatus(std::string_view name) {
    return engine::json::EnumFromName<ChapterStatus>(name);
}

}  // namespace game
