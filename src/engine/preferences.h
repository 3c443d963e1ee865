// Owns the preferences store: small text and integer values under string keys, kept in one
// JSON file that is replaced atomically whenever a value changes. Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

inline constexpr std::string_view kPreferencesFileName = "preferences.json";

class Preferences {
public:
    /// Loads `file` if it exists. A file that cannot be read or parsed is moved aside with an
    /// error line and the store starts empty; nothing is written until a value changes.
    explicit Preferences(std::filesystem::path file);

    /// The value stored under `key`, or `fallback` when the key is missing or holds an integer.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    /// The value stored under `key`, or `fallback` when the key is missing or holds text.
    int GetInt(std::string_view key, int fallback = 0) const;
    bool HasKey(std::string_view key) const;

    /// Each change is written to disk before the call returns, so a value set survives a kill.
    /// A value that is already stored writes nothing.
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file if something changed since the last successful write. False when the
    /// write failed; the change is then kept in memory and tried again at the next save.
    bool Save();

    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<std::string, int>;
    void Store(std::string_view key, Value value);
    void Load();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

}  // namespace engine
