// The paid-choices file beside each chapter slot.
#include "core/paid_choices.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "core/chapter_save_manager.h"
#include "engine/files.h"
#include "engine/log.h"
#include "flowchart/save_manager.h"

namespace game {

// Keeps a JSON list of paid choice ids for each chapter key and answers whether an id is in it.
// FileOf places the file, Read loads it, and both IsPaid and Record build on Read, so nothing is
// cached between calls. Ids are matched exactly, so recording and asking must build them from the
// same parts: block "Shop", place 2 and text "Red hat" give "Shop/2/Red hat". The current-chapter
// methods only supply the key.
std::string PaidChoices::ChoiceId(std::string_view blockName, int place, std::string_view text) {
    return fmt::format("{}/{}/{}", blockName, place, text);
}

std::optional<std::filesystem::path> PaidChoices::FileOf(std::string_view chapterKey) {
    flowchart::SaveManager* manager = flowchart::SaveManager::Instance();
    if (!manager) return std::nullopt;
    // The slot's own path keeps the record in the slot's folder under the slot's key rules.
    std::optional<std::filesystem::path> slot = manager->SlotPath(chapterKey);
    if (!slot) return std::nullopt;
    // Built from the key rather than from the slot's file name, so "Ch1" gives "Ch1.paid.json"
    // whatever the slot file is called.
    return slot->parent_path() / (std::string(chapterKey) + ".paid.json");
}

std::vector<std::string> PaidChoices::Read(std::string_view chapterKey) {
    const std::optional<std::filesystem::path> file = FileOf(chapterKey);
    if (!file) return {};
    std::error_code ec;
    // Having no file is normal before the first paid choice; passing an error code makes a failed
    // lookup return false instead of throwing.
    if (!std::filesystem::is_regular_file(*file, ec)) return {};
    const std::optional<std::string> text = engine::ReadText(*file);
    if (!text) return {};
    PaidChoicesData data;
    const engine::json::ReadResult read = engine::json::Read(*text, data);
    // A file that parses but carries version 2 is moved aside as well, with "unknown version" as
    // the reason.
    if (!read || data.version > PaidChoicesData::kVersion) {
        engine::MoveAside(*file, fmt::format("the paid choices of \"{}\" cannot be read ({}); none counts as paid",
                                             chapterKey,
                                             !read && !read.errors.empty() ? read.errors.front()
                                                                           : std::string("unknown version")));
        return {};
    }
    return std::move(data.choices);
}

bool PaidChoices::IsPaid(std::string_view chapterKey, std::string_view choiceId) {
    if (chapterKey.empty() || choiceId.empty()) return false;
    const std::vector<std::string> choices = Read(chapterKey);
    return std::find(choices.begin(), choices.end(), choiceId) != choices.end();
}

bool PaidChoices::Record(std::string_view chapterKey, std::string_view choiceId) {
    if (chapterKey.empty() || choiceId.empty()) return false;
    const std::optional<std::filesystem::path> file = FileOf(chapterKey);
    if (!file) {
        engine::log::Warning(fmt::format("The paid choice \"{}\" is not recorded: chapter \"{}\" has no save slot",
                                         choiceId, chapterKey));
        return false;
    }
    PaidChoicesData data;
    // The write below replaces the whole file, so the earlier choices are loaded first; after a
    // damaged file was set aside, the list starts again with this choice.
    data.choices = Read(chapterKey);
    // Recording the same choice again reports success without a write or a second entry.
    if (std::find(data.choices.begin(), data.choices.end(), choiceId) != data.choices.end()) return true;
    data.choices.emplace_back(choiceId);
    if (engine::CreateFolder(file->parent_path()) && engine::WriteAtomic(*file, engine::json::WritePretty(data)))
        return true;
    engine::log::Error(fmt::format("The paid choice \"{}\" of \"{}\" could not be recorded; it may be charged again "
                                   "after a resume",
                                   choiceId, chapterKey));
    return false;
}

void PaidChoices::Clear(std::string_view chapterKey) {
    if (chapterKey.empty()) return;
    const std::optional<std::filesystem::path> file = FileOf(chapterKey);
    if (!file) return;
    std::error_code ec;
    // With no file there is nothing to forget, so neither a delete nor a log line follows.
    if (!std::filesystem::exists(*file, ec)) return;
    if (engine::DeleteRecursive(*file)) engine::log::Info(fmt::format("Paid choices of \"{}\" cleared", chapterKey));
}

bool PaidChoices::IsPaidInCurrentChapter(std::string_view choiceId) {
    return IsPaid(CurrentChapterSaveKey(), choiceId);
}

bool PaidChoices::RecordInCurrentChapter(std::string_view choiceId) {
    return Record(CurrentChapterSaveKey(), choiceId);
}

}  // namespace game
