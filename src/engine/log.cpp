// Writes each log line with one write() call so lines from several threads or processes
// never interleave, and keeps the capture list that tests read.
#include "engine/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <fmt/format.h>

namespace engine::log {
namespace {

// Built on first use, so code that logs during static initialisation still finds a live mutex. It
// is not recursive: code holding it must not call Write().
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

// Guarded by Lock().
int logFile = -1;
// The pointers are not owned; a Capture adds itself when constructed and removes itself when
// destroyed.
std::vector<Capture*>& Captures() {
    static std::vector<Capture*> captures;
    return captures;
}

std::atomic<bool> echo{true};
std::atomic<int> echoLevel{static_cast<int>(Level::Trace)};  // the least level copied to stderr
// Mirrors of what Lock() guards, for Logged(): written under the lock, read without it.
std::atomic<bool> fileOpen{false};
std::atomic<int> captureCount{0};

// write() may take only part of the bytes, so the loop goes on with the rest. An interrupted call
// is retried; after another error the remainder is dropped.
void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

std::string_view LevelName(Level level) {
    switch (level) {
        case Level::Trace:
            return "TRACE";
        case Level::Info:
            return "INFO";
        case Level::Warning:
            return "WARN";
        case Level::Error:
            return "ERROR";
    }
    return "?";
}

// A capture or an open file takes every level; the echo level filters stderr alone. This is a
// cheap early test, so Write() checks the targets again under the lock.
bool Logged(Level level) {
    if (captureCount.load(std::memory_order_relaxed) > 0 || fileOpen.load(std::memory_order_relaxed)) return true;
    return echo.load(std::memory_order_relaxed) &&
           static_cast<int>(level) >= echoLevel.load(std::memory_order_relaxed);
}

void Write(Level level, std::string_view text) {
    if (!Logged(level)) return;
    // Formatted before locking, which keeps the locked section short.
    std::string line = fmt::format("{} {}\n", LevelName(level), text);
    std::lock_guard guard(Lock());
    // Logged() may have passed this line for the file or a capture only, so stderr needs its own
    // test.
    if (echo.load(std::memory_order_relaxed) && static_cast<int>(level) >= echoLevel.load(std::memory_order_relaxed))
        WriteAll(STDERR_FILENO, line);
    if (logFile >= 0) WriteAll(logFile, line);
    for (Capture* capture : Captures()) capture->lines_.push_back(Line{level, std::string(text)});
}

void Trace(std::string_view text) {
    Write(Level::Trace, text);
}
void Info(std::string_view text) {
    Write(Level::Info, text);
}
void Warning(std::string_view text) {
    Write(Level::Warning, text);
}
void Error(std::string_view text) {
    Write(Level::Error, text);
}

bool SetFile(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    // Saved at once, because close() below may overwrite errno.
    int openError = errno;
    {
        // The inner scope releases the lock before Error(), which takes the same mutex through
        // Write() and would deadlock.
        std::lock_guard guard(Lock());
        if (logFile >= 0) ::close(logFile);
        // After a failed open this stores -1: the former file is already closed, and the error can
        // reach only stderr and captures.
        logFile = fd;
        fileOpen.store(fd >= 0, std::memory_order_relaxed);
    }
    if (fd < 0) {
        Error(fmt::format("Cannot open log file {}: {}", file.string(), std::strerror(openError)));
        return false;
    }
    return true;
}

void CloseFile() {
    std::lock_guard guard(Lock());
    if (logFile >= 0) ::close(logFile);
    // Makes a second call harmless and stops Write() from using a closed descriptor.
    logFile = -1;
    fileOpen.store(false, std::memory_order_relaxed);
}

void SetEcho(bool on) {
    echo.store(on, std::memory_order_relaxed);
}
bool Echo() {
    return echo.load(std::memory_order_relaxed);
}
void SetEchoLevel(Level least) {
    echoLevel.store(static_cast<int>(least), std::memory_order_relaxed);
}

Capture::Capture() {
    std::lock_guard guard(Lock());
    Captures().push_back(this);
    captureCount.store(static_cast<int>(Captures().size()), std::memory_order_relaxed);
}

// Write() appends under this same lock, so once the pointer is removed no thread can reach the
// dying object.
Capture::~Capture() {
    std::lock_guard guard(Lock());
    auto& captures = Captures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
    captureCount.store(static_cast<int>(captures.size()), std::memory_order_relaxed);
}

// Returns a copy, so the caller can walk it while other threads keep logging.
std::vector<Line> Capture::Lines() const {
    std::lock_guard guard(Lock());
    return lines_;
}

// The level must match exactly; an empty fragment matches every line of that level.
std::size_t Capture::Count(Level level, std::string_view fragment) const {
    std::lock_guard guard(Lock());
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    }));
}

std::string Capture::Text() const {
    std::lock_guard guard(Lock());
    std::string text;
    for (const Line& line : lines_) text += fmt::format("{} {}\n", LevelName(line.level), line.text);
    return text;
}

void Capture::Clear() {
    std::lock_guard guard(Lock());
    lines_.clear();
}

}  // namespace engine::log
