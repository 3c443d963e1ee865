// Owns the engine's diagnostic log: one line per message, to standard error and, when set,
// appended to a log file. Safe to call from any thread; never throws.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine::log {

enum class Level { Trace, Info, Warning, Error };

/// The word that opens a line of this level: "TRACE", "INFO", "WARN", "ERROR".
std::string_view LevelName(Level level);

/// Whether a line of `level` goes anywhere now: to standard error, to the log file or to a
/// capture. A few atomic reads and no lock: a caller on a hot path asks before it builds a line.
bool Logged(Level level);

void Write(Level level, std::string_view text);
void Trace(std::string_view text);
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

/// The same with the line formatted as fmt::format would, only when its level is logged: a line
/// that goes nowhere costs no formatting and no allocation.
template <class T, class... Rest>
void Write(Level level, fmt::format_string<T, Rest...> format, T&& arg, Rest&&... rest) {
    if (Logged(level)) Write(level, std::string_view(fmt::format(format, std::forward<T>(arg), std::forward<Rest>(rest)...)));
}
template <class T, class... Rest>
void Trace(fmt::format_string<T, Rest...> format, T&& arg, Rest&&... rest) {
    Write(Level::Trace, format, std::forward<T>(arg), std::forward<Rest>(rest)...);
}
template <class T, class... Rest>
void Info(fmt::format_string<T, Rest...> format, T&& arg, Rest&&... rest) {
    Write(Level::Info, format, std::forward<T>(arg), std::forward<Rest>(rest)...);
}
template <class T, class... Rest>
void Warning(fmt::format_string<T, Rest...> format, T&& arg, Rest&&... rest) {
    Write(Level::Warning, format, std::forward<T>(arg), std::forward<Rest>(rest)...);
}
template <class T, class... Rest>
void Error(fmt::format_string<T, Rest...> format, T&& arg, Rest&&... rest) {
    Write(Level::Error, format, std::forward<T>(arg), std::forward<Rest>(rest)...);
}

/// Appends every following line to `file` (created if missing) until CloseFile or another SetFile.
/// Returns false, with an error line, when the file cannot be opened; lines then go to stderr only.
bool SetFile(const std::filesystem::path& file);
void CloseFile();

/// Turns the copy on standard error on or off (tests that provoke errors turn it off).
void SetEcho(bool on);
bool Echo();
/// Copies to standard error only lines of `least` and above (the file gets every line); a front
/// end shows warnings and errors and leaves the rest to --verbose.
void SetEchoLevel(Level least);

struct Line {
    Level level;
    std::string text;
};

/// Records every line written, from any thread, while it lives. Captures may nest; each sees
/// the lines written during its own lifetime.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<Line> Lines() const;
    /// Number of lines of `level` whose text contains `fragment` (every line of it when empty).
    std::size_t Count(Level level, std::string_view fragment = {}) const;
    bool Has(Level level, std::string_view fragment) const { return Count(level, fragment) > 0; }
    /// All lines as the log writes them, one per line: for failure messages.
    std::string Text() const;
    void Clear();

private:
    friend void Write(Level, std::string_view);
    std::vector<Line> lines_;  // guarded by the log's lock
};

}  // namespace engine::log
