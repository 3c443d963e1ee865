// The book save files on disk, and the merge of flowchart variables into their record.
#include "core/book_flowchart_data.h"

#include <fmt/format.h>

#include "engine/files.h"
#include "engine/log.h"

namespace game {

namespace {

constexpr std::string_view kBookSavesFolderName = "BookSaves";

}  // namespace

std::filesystem::path BookSavesFolder(const std::filesystem::path& dataFolder) {
    return dataFolder / kBookSavesFolderName;
}

std::optional<std::filesystem::path> BookSavePath(const std::filesystem::path& dataFolder,
                                                  std::string_view saveFileName) {
    // The name becomes one file name inside the folder; anything that could make it a path
    // elsewhere would escape the book restart, which deletes the folder.
    const bool refused = saveFileName.empty() || saveFileName == "." || saveFileName == ".." ||
                         saveFileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos;
    if (refused) {
        engine::log::Error(fmt::format(
            "Book save name \"{}\" refused: it must be one file name inside \"/{}\" (no path separators, "
            "not empty, not \".\" or \"..\"); set saveFileName in the chapter content",
            saveFileName, kBookSavesFolderName));
        return std::nullopt;
    }
    return BookSavesFolder(dataFolder) / (std::string(saveFileName) + ".json");
}

BookSaveRead ReadBookSave(const std::filesystem::path& file, BookFlowchartData& out) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return BookSaveRead::Missing;
    std::optional<std::string> text = engine::ReadText(file);
    if (!text) {
        engine::MoveAside(file, "cannot be read");
        return BookSaveRead::Damaged;
    }
    // Read into a scratch record: a half-read file must never be merged and written back.
    BookFlowchartData read;
    engine::json::ReadResult result = engine::json::Read(*text, read);
    if (!result) {
        engine::MoveAside(file, result.errors.empty() ? std::string("not a book save") : result.errors.front());
        return BookSaveRead::Damaged;
    }
    out = std::move(read);
    return BookSaveRead::Read;
}

bool WriteBookSave(const std::filesystem::path& file, const BookFlowchartData& data) {
    if (!engine::CreateFolder(file.parent_path())) return false;
    return engine::WriteAtomic(file, engine::json::WriteCompact(data));
}

}  // namespace game
