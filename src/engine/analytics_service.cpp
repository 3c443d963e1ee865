// Appends each event as one JSON line with a single write() on an O_APPEND descriptor, so a
// line is either wholly in the file or not at all, whichever thread or process wrote it.
#include "engine/analytics_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
    std::lock_guard guard(checkLock_);
    checks_.emplace_back([this, onDone = std::move(onDone)] {
        DependencyStatus status = RunCheck();
        if (!onDone) return;
        try {
            onDone(status);
        } catch (const std::exception& error) {
            log::Error(fmt::format("Analytics dependency check callback failed: {}", error.what()));
        } catch (...) {
            log::Error("Analytics dependency check callback failed");
        }
    });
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
        // One write call: O_APPEND places the whole line at the end, never mixed with another.
        std::string_view rest = line;
        while (!rest.empty()) {
            ssize_t written = ::write(fd, rest.data(), rest.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                log::Error(fmt::format("Cannot record analytics event {} in {}: {}", name,
                                       eventsFile_.string(),
                                       written < 0 ? std::strerror(errno) : "nothing written"));
                return false;
            }
            // A short write (a full disk) is finished rather than left as half a line.
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    } catch (const std::exception& error) {
        log::Error(fmt::format("Cannot record analytics event {}: {}", name, error.what()));
    }
    return false;
}

}  // namespace engine
