// Reads and writes the preferences file: one JSON object whose members are strings or integers.
#include "engine/preferences.h"

#include <limits>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void Preferences::Load() {
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone counts as present and
    // goes on to the read below instead of passing for a missing file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, error))) return;

    std::optional<std::string> text = ReadText(file_);
    if (!text) {
        MoveAside(file_, "cannot be read");
        return;
    }
    // With exceptions turned off by the last argument, a syntax error comes back as a discarded
    // value, which the next check handles together with a root such as an array.
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        MoveAside(file_, "not a JSON object");
        return;
    }
    for (const auto& [key, value] : root.items()) {
        if (value.is_string()) {
            // Goes into the map directly and not through Store, so dirty_ stays false and loading
            // writes nothing back.
            values_.emplace(key, value.get<std::string>());
        } else if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                   value <= std::numeric_limits<int>::max()) {
            values_.emplace(key, value.get<int>());
        } else {
            // Reached too by an integer outside int, such as 3000000000, and by 1.5, true or null.
            // The entry stays in the file until the next Save that writes, which rebuilds the file
            // from values_ alone.
            log::Warning(fmt::format("Preferences {}: \"{}\" is neither text nor an integer and is dropped",
                                     file_.string(), key));
        }
    }
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) return std::string(fallback);
    if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
    return std::string(fallback);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    if (const int* number = std::get_if<int>(&found->second)) return *number;
    return fallback;
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

void Preferences::SetInt(std::string_view key, int value) {
    Store(key, value);
}

void Preferences::Store(std::string_view key, Value value) {
    auto found = values_.find(key);
    // The variant compares type as well as value, so the text "5" replaces the number 5 and is
    // saved.
    if (found != values_.end() && found->second == value) return;
    if (found != values_.end()) {
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
    Save();
}

void Preferences::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    dirty_ = true;
    Save();
}

void Preferences::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
    Save();
}

bool Preferences::Save() {
    if (!dirty_) return true;
    nlohmann::json root = nlohmann::json::object();
    for (const auto& entry : values_) {
        std::visit([&](const auto& v) { root[entry.first] = v; }, entry.second);
    }
    // Text that is not valid UTF-8 is written with replacement characters instead of failing.
    std::string text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    // On failure dirty_ stays set. Since the whole map is written each time, a later successful
    // save also carries the changes that failed here.
    if (!WriteAtomic(file_, text)) return false;
    dirty_ = false;
    return true;
}

}  // namespace engine
