// Appends each event as one JSON line on an O_APPEND descriptor. A line is either wholly in the
// file or not at all: a write the system cut short is taken back to the line's start.
#include "engine/analytics_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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
    if (fd_ >= 0) ::close(fd_);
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
    std::lock_guard guard(fileLock_);
    if (fd_ < 0) {
        fd_ = ::open(eventsFile_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            log::Error(fmt::format("Cannot open analytics events file {}: {}", eventsFile_.string(),
                                   std::strerror(errno)));
        }
    }
    return fd_;
}

void AnalyticsService::CutBack(int fd, std::size_t partial) {
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    if (end >= static_cast<off_t>(partial) && ::ftruncate(fd, end - static_cast<off_t>(partial)) == 0) return;
    log::Error(fmt::format("Cannot remove a half-written analytics event from {}: {}", eventsFile_.string(),
                           std::strerror(errno)));
}

void AnalyticsService::RecordingFailed(std::string_view name, int error) {
    // While the disk stays full every event fails alike: one line says so, not one per event.
    if (failing_) return;
    failing_ = true;
    log::Error(fmt::format("Cannot record analytics event {} in {}: {}; events are lost until it can be written",
                           name, eventsFile_.string(), std::strerror(error)));
}

bool AnalyticsService::LogEvent(std::string_view name) {
    return LogEvent(name, std::vector<Parameter>{});
}

bool AnalyticsService::LogEvent(std::string_view name, std::string_view parameterName, std::string value) {
    return LogEvent(name, {Parameter(std::string(parameterName), std::move(value))});
}

namespace {

// Printable ASCII: JSON writes it as it stands, but for a quote or a backslash.
bool Printable(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

void AppendQuoted(std::string& line, std::string_view text) {
    line += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') line += '\\';
        line += c;
    }
    line += '"';
}

// The event's JSON line, written by hand when every text is printable ASCII and no parameter
// name repeats (most events, and the one of every block the story enters); nullopt otherwise.
// The line is the one the JSON library writes for the same event, byte for byte.
std::optional<std::string> PlainLine(std::string_view name, const std::vector<Parameter>& parameters) {
    if (!Printable(name)) return std::nullopt;
    std::string line;
    line.reserve(32 + name.size() + parameters.size() * 32);
    line += R"({"event":)";
    AppendQuoted(line, name);
    line += R"(,"params":{)";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const Parameter& parameter = parameters[i];
        if (!Printable(parameter.name)) return std::nullopt;
        for (std::size_t j = 0; j < i; ++j)
            if (parameters[j].name == parameter.name) return std::nullopt;  // the later value wins in place
        if (i > 0) line += ',';
        AppendQuoted(line, parameter.name);
        line += ':';
        if (const auto* text = std::get_if<std::string>(&parameter.value)) {
            if (!Printable(*text)) return std::nullopt;
            AppendQuoted(line, *text);
        } else {
            line += fmt::format_int(std::get<std::int64_t>(parameter.value)).str();
        }
    }
    line += "}}\n";
    return line;
}

}  // namespace

bool AnalyticsService::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    if (!enabled_.load()) return false;
    try {
        std::optional<std::string> plain = PlainLine(name, parameters);
        std::string line;
        if (plain) {
            line = std::move(*plain);
        } else {
            nlohmann::ordered_json params = nlohmann::ordered_json::object();
            for (const Parameter& parameter : parameters) {
                std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
            }
            nlohmann::ordered_json event;
            event["event"] = std::string(name);
            event["params"] = std::move(params);
            line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            line += '\n';
        }

        int fd = EventsFd();
        if (fd < 0) return false;
        // One event at a time, so that cutting back a short write can never cut another's line.
        std::lock_guard guard(writeLock_);
        std::size_t done = 0;
        while (done < line.size()) {
            ssize_t written = ::write(fd, line.data() + done, line.size() - done);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                const int error = written < 0 ? errno : ENOSPC;
                // A full disk or a file-size limit took part of the line: the file goes back to its
                // last whole line, or the next event would be glued to this half.
                if (done > 0) CutBack(fd, done);
                RecordingFailed(name, error);
                return false;
            }
            done += static_cast<std::size_t>(written);
        }
        if (failing_) {
            failing_ = false;
            log::Info(fmt::format("Analytics events are recorded in {} again", eventsFile_.string()));
        }
        return true;
    } catch (const std::exception& error) {
        log::Error(fmt::format("Cannot record analytics event {}: {}", name, error.what()));
    }
    return false;
}

}  // namespace engine
