// The book save files on disk, and the merge of flowchart variables into their record.
#include "core/book_flowchart_data.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "flowchart/flowchart.h"
#include "flowchart/variable.h"

namespace game {

namespace {

constexpr std::string_view kBookSavesFolderName = "BookSaves";

// Updates the entry of `key` in place, or appends one: a key keeps the place it was first saved in.
template <class V>
void Merge(std::vector<BookVariable<V>>& entries, const std::string& key, V value) {
    for (BookVariable<V>& entry : entries) {
        if (entry.key == key) {
            entry.value = std::move(value);
            return;
        }
    }
    entries.push_back({key, std::move(value)});
}

// Copies each entry into the flowchart variable of its key when that variable has the entry's type.
template <class V>
void Overwrite(flowchart::Flowchart& flowchart, const std::vector<BookVariable<V>>& entries,
               flowchart::VariableType type, std::string_view arrayName) {
    for (const BookVariable<V>& entry : entries) {
        flowchart::Variable* variable = flowchart.GetVariable(entry.key);
        if (!variable) continue;
        if (variable->Type() != type) {
            engine::log::Warning(fmt::format(
                "Book save entry \"{}\" of {} skipped: flowchart '{}' holds it as a {} variable; a key must "
                "keep its type across chapters",
                entry.key, arrayName, flowchart.GetName(), flowchart::VariableTypeName(variable->Type())));
            continue;
        }
        variable->SetValue(flowchart::VariableValue(entry.value));
    }
}

}  // namespace

BookFlowchartData BookFlowchartData::Save(const std::string& saveFileName, const std::vector<std::string>& varKeys,
                                          const flowchart::Flowchart& flowchart) {
    BookFlowchartData data;
    if (std::optional<std::filesystem::path> file = BookSavePath(flowchart.GetEngine().DataFolder(), saveFileName))
        ReadBookSave(*file, data);
    for (const auto& variable : flowchart.Variables()) {
        for (const std::string& key : varKeys) {
            if (variable->Key() != key) continue;
            switch (variable->Type()) {
                case flowchart::VariableType::String:
                    Merge(data.stringVars_, key, variable->StringValue());
                    break;
                case flowchart::VariableType::Integer:
                    Merge(data.intVars_, key, variable->IntegerValue());
                    break;
                case flowchart::VariableType::Float:
                    Merge(data.floatVars_, key, variable->FloatValue());
                    break;
                case flowchart::VariableType::Boolean:
                    Merge(data.boolVars_, key, variable->BooleanValue());
                    break;
                default:
                    break;  // references to sprites, sounds and objects are not story state
            }
        }
    }
    return data;
}

void BookFlowchartData::OverwriteInFlowchart(flowchart::Flowchart& flowchart, const BookFlowchartData& data) {
    Overwrite(flowchart, data.stringVars_, flowchart::VariableType::String, "stringVars");
    Overwrite(flowchart, data.intVars_, flowchart::VariableType::Integer, "intVars");
    Overwrite(flowchart, data.floatVars_, flowchart::VariableType::Float, "floatVars");
    Overwrite(flowchart, data.boolVars_, flowchart::VariableType::Boolean, "boolVars");
}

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
