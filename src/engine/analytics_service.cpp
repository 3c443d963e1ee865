// Appends events as JSON lines on an O_APPEND descriptor, each alone or the held ones together.
// A line is either wholly in the file or not at all: a write the system cut short is taken back
// to the start of the line it cut.
#include "engine/analytics_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

AnalyticsService::AnalyticsService(std::filesystem::path eventsFile) : eventsFile_(std::move(eventsFile)) {}

AnalyticsService::~AnalyticsService() {
    WaitForDependencyCheck();
    Flush();
    if (fd_.load() >= 0) ::close(fd_.load());
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
    auto check = [this, onDone = std::move(onDone)] {
        DependencyStatus status = RunCheck();
        if (!onDone) return;
        try {
            onDone(status);
        } catch (const std::exception& error) {
            log::Error(fmt::format("Analytics dependency check callback failed: {}", error.what()));
        } catch (...) {
            log::Error("Analytics dependency check callback failed");
        }
    };
    {
        std::lock_guard guard(checkLock_);
        try {
            checks_.emplace_back(check);
            return;
        } catch (const std::system_error& error) {
            log::Warning(fmt::format("Analytics dependency check runs on the main thread: no worker thread ({})",
                                     error.what()));
        }
    }
    // A platform without threads (the browser build) or out of them: the check is quick and its
    // callback only hands the status over, so running both here keeps analytics working.
    check();
}

void AnalyticsService::WaitForDependencyCheck() {
    for (;;) {
        std::vector<std::thread> running;
        std::optional<std::thread> own;
        {
            std::lock_guard guard(checkLock_);
            running.swap(checks_);
        }
        for (std::thread& check : running) {
            // A callback that waits for checks cannot wait for its own: it stays for the destructor.
            if (check.get_id() == std::this_thread::get_id()) {
                own = std::move(check);
            } else {
                check.join();
            }
        }
        std::lock_guard guard(checkLock_);
        if (own) checks_.push_back(std::move(*own));
        if (checks_.size() == (own ? 1u : 0u)) return;
    }
}

void AnalyticsService::ForceDependencyStatus(std::optional<DependencyStatus> status) {
    std::lock_guard guard(checkLock_);
    forced_ = status;
}

DependencyStatus AnalyticsService::RunCheck() {
    {
        std::lock_guard guard(checkLock_);
        if (forced_) return *forced_;
    }
    std::error_code error;
    if (!eventsFile_.parent_path().empty() &&
        !std::filesystem::is_directory(eventsFile_.parent_path(), error)) {
        if (!CreateFolder(eventsFile_.parent_path())) return DependencyStatus::UnavailableMissing;
    }
    return EventsFd() >= 0 ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
}

int AnalyticsService::EventsFd() {
    // Asked for every event: once open, the descriptor is read without the lock.
    if (const int fd = fd_.load(std::memory_order_acquire); fd >= 0) return fd;
    std::lock_guard guard(fileLock_);
    if (fd_.load() < 0) {
        const int fd = ::open(eventsFile_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            log::Error(fmt::format("Cannot open analytics events file {}: {}", eventsFile_.string(),
                                   std::strerror(errno)));
        }
        fd_.store(fd, std::memory_order_release);
    }
    return fd_.load();
}

void AnalyticsService::CutBack(int fd, std::size_t partial) {
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    if (end >= static_cast<off_t>(partial) && ::ftruncate(fd, end - static_cast<off_t>(partial)) == 0) return;
    log::Error(fmt::format("Cannot remove a half-written analytics event from {}: {}", eventsFile_.string(),
                           std::strerror(errno)));
}

void AnalyticsService::RecordingFailed(std::string_view name, std::size_t lost, int error) {
    // While the disk stays full every event fails alike: one line says so, not one per event.
    if (failing_) return;
    failing_ = true;
    const std::string others = lost > 1 ? fmt::format(" and {} held after it", lost - 1) : std::string();
    log::Error(fmt::format("Cannot record analytics event {}{} in {}: {}; events are lost until it can be written",
                           name, others, eventsFile_.string(), std::strerror(error)));
}

bool AnalyticsService::LogEvent(std::string_view name) {
    return LogEvent(name, std::vector<Parameter>{});
}

bool AnalyticsService::LogEvent(std::string_view name, std::string_view parameterName, std::string value) {
    return LogEvent(name, {Parameter(std::string(parameterName), std::move(value))});
}

namespace {

// How JSON writes each byte of a text: as it stands, after a backslash (a quote, a backslash), or
// in a form of its own (control bytes, DEL, every byte of a multi-byte character).
enum : unsigned char { kAsIs, kEscaped, kOwnForm };
constexpr std::array<unsigned char, 256> kJsonByte = [] {
    std::array<unsigned char, 256> bytes{};
    for (int c = 0; c < 256; ++c) bytes[c] = c < 0x20 || c >= 0x7F ? kOwnForm : kAsIs;
    bytes['"'] = bytes['\\'] = kEscaped;
    return bytes;
}();

// Appends `text` quoted as JSON writes printable ASCII; false, appending nothing, when a byte
// needs a form of its own.
bool AppendQuoted(std::string& line, std::string_view text) {
    unsigned char kinds = 0;
    for (char c : text) kinds |= kJsonByte[static_cast<unsigned char>(c)];
    if (kinds & kOwnForm) return false;
    if (kinds & kEscaped) {
        line += '"';
        for (char c : text) {
            if (kJsonByte[static_cast<unsigned char>(c)] == kEscaped) line += '\\';
            line += c;
        }
        line += '"';
        return true;
    }
    // Most texts (every name, most values) go as they stand: one growth of the line, one copy.
    const std::size_t at = line.size();
    line.resize(at + text.size() + 2);
    char* out = line.data() + at;
    out[0] = '"';
    if (!text.empty()) std::memcpy(out + 1, text.data(), text.size());
    out[text.size() + 1] = '"';
    return true;
}

// Appends the event's JSON line to `line`, written by hand when every text is printable ASCII
// and no parameter name repeats (most events, and the one of every block the story enters);
// false, with part of a line appended, otherwise. The line is the one the JSON library writes
// for the same event, byte for byte.
bool AppendPlainLine(std::string& line, std::string_view name, const std::vector<Parameter>& parameters) {
    if (!AppendEventLineStart(line, name)) return false;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const Parameter& parameter = parameters[i];
        for (std::size_t j = 0; j < i; ++j)
            if (parameters[j].name == parameter.name) return false;  // the later value wins in place
        if (!AppendEventLineName(line, i == 0, parameter.name)) return false;
        if (const auto* text = std::get_if<std::string>(&parameter.value)) {
            if (!AppendEventLineValue(line, *text)) return false;
        } else {
            AppendEventLineValue(line, std::get<std::int64_t>(parameter.value));
        }
    }
    AppendEventLineEnd(line);
    return true;
}

}  // namespace

bool AppendEventLineStart(std::string& line, std::string_view name) {
    line += R"({"event":)";
    if (!AppendQuoted(line, name)) return false;
    line += R"(,"params":{)";
    return true;
}

bool AppendEventLineName(std::string& line, bool first, std::string_view name) {
    if (!first) line += ',';
    if (!AppendQuoted(line, name)) return false;
    line += ':';
    return true;
}

bool AppendEventLineValue(std::string& line, std::string_view text) { return AppendQuoted(line, text); }

void AppendEventLineValue(std::string& line, std::int64_t number) {
    const fmt::format_int digits(number);
    line.append(digits.data(), digits.size());
}

void AppendEventLineEnd(std::string& line) { line += "}}\n"; }

bool AnalyticsService::AppendLine(std::string_view name, const std::vector<Parameter>& parameters) {
    const std::size_t start = pending_.size();
    try {
        if (AppendPlainLine(pending_, name, parameters)) return true;
        pending_.resize(start);
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const Parameter& parameter : parameters) {
            std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
        }
        nlohmann::ordered_json event;
        event["event"] = std::string(name);
        event["params"] = std::move(params);
        pending_ += event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        pending_ += '\n';
        return true;
    } catch (const std::exception& error) {
        pending_.resize(start);
        log::Error(fmt::format("Cannot record analytics event {}: {}", name, error.what()));
    }
    return false;
}

bool AnalyticsService::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    if (!enabled_.load()) return false;
    const int fd = EventsFd();
    if (fd < 0) return false;
    // One event at a time, so that cutting back a short write can never cut another's line.
    std::lock_guard guard(writeLock_);
    const std::size_t lines = pending_.size();
    if (!AppendLine(name, parameters)) return false;
    return Took(name, fd, lines);
}

bool AnalyticsService::LogEventLine(std::string_view name, std::string_view line) {
    if (!enabled_.load()) return false;
    const int fd = EventsFd();
    if (fd < 0) return false;
    std::lock_guard guard(writeLock_);
    const std::size_t lines = pending_.size();
    try {
        pending_.append(line);
    } catch (const std::exception& error) {
        pending_.resize(lines);
        log::Error(fmt::format("Cannot record analytics event {}: {}", name, error.what()));
        return false;
    }
    return Took(name, fd, lines);
}

bool AnalyticsService::Took(std::string_view name, int fd, std::size_t lines) {
    const std::size_t names = heldNames_.size();
    try {
        heldNames_ += name;
        held_.push_back({pending_.size(), heldNames_.size()});
    } catch (const std::exception& error) {
        pending_.resize(lines);
        heldNames_.resize(names);
        log::Error(fmt::format("Cannot record analytics event {}: {}", name, error.what()));
        return false;
    }
    // A failing write is tried again at once, so that each event's result is known.
    if (hold_ && !failing_) return true;
    return WritePending(fd);
}

bool AnalyticsService::WritePending(int fd) {
    std::size_t done = 0;
    int error = 0;
    while (done < pending_.size()) {
        ssize_t written = ::write(fd, pending_.data() + done, pending_.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    const bool whole = done == pending_.size();
    if (!whole) {
        // A full disk or a file-size limit took part of a line: the file goes back to its last
        // whole line, or the next event would be glued to this half. Whole lines before it stay.
        std::size_t in = 0, kept = 0;
        while (in < held_.size() && held_[in].lineEnd <= done) kept = held_[in++].lineEnd;
        if (done > kept) CutBack(fd, done - kept);
        const std::size_t nameStart = in == 0 ? 0 : held_[in - 1].nameEnd;
        try {
            RecordingFailed(std::string_view(heldNames_).substr(nameStart, held_[in].nameEnd - nameStart),
                            held_.size() - in, error);
        } catch (const std::exception&) {
            // Out of memory for the line that says so: the events are lost all the same.
        }
    } else if (failing_ && !pending_.empty()) {
        failing_ = false;
        log::Info("Analytics events are recorded in {} again", eventsFile_.string());
    }
    pending_.clear();
    held_.clear();
    heldNames_.clear();
    return whole;
}

bool AnalyticsService::Flush() {
    {
        std::lock_guard guard(writeLock_);
        if (pending_.empty()) return true;
    }
    // Held lines were taken only once the file was open: this is the descriptor they were for.
    const int fd = EventsFd();
    std::lock_guard guard(writeLock_);
    if (fd < 0) return false;
    return WritePending(fd);
}

void AnalyticsService::HoldEventsUntilFlush(bool hold) {
    {
        std::lock_guard guard(writeLock_);
        hold_ = hold;
    }
    if (!hold) Flush();
}

}  // namespace engine
