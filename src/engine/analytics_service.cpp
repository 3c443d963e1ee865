// Appends each event as one JSON line on an O_APPEND descriptor. A line is either wholly in the
// file or not at all: a write the system cut short is taken back to the line's start.
#include "engine/analytics_service.h"

#include <fcntl.h>
#include <unistd.h>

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

bool AnalyticsService::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    if (!enabled_.load()) return false;
    try {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const Parameter& parameter : parameters) {
            std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
        }
        nlohmann::ordered_json event;
        event["event"] = std::string(name);
        event["params"] = std::move(params);
        std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        line += '\n';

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
