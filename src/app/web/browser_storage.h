// Keeps the data folder in the browser's storage. The page loads the folder from it before the
// game boots; every change the file layer reports starts a flush of the folder back to it, and a
// failed flush is logged and tried again until one succeeds. Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace app::web {

class BrowserStorage {
public:
    /// Seconds between a failed flush and the next try.
    static constexpr double kRetrySeconds = 2;

    explicit BrowserStorage(std::filesystem::path folder);
    ~BrowserStorage();
    BrowserStorage(const BrowserStorage&) = delete;
    BrowserStorage& operator=(const BrowserStorage&) = delete;

    /// A file under the folder changed: flush now, or right after the flush under way.
    void Changed(const std::filesystem::path& path);
    /// Once a frame, with the seconds since the page started: starts a retry that is due.
    void Update(double now);
    /// The page's answer to the flush under way.
    void Flushed(bool ok, std::string_view error);

    bool Pending() const { return pending_ || inFlight_; }
    int FlushCount() const { return flushes_; }
    int FailureCount() const { return failures_; }

    /// The instance the page's answers go to (the one alive), or null.
    static BrowserStorage* Current();

private:
    void Start();

    std::filesystem::path folder_;
    bool pending_ = false;   // a change not yet in a flush
    bool inFlight_ = false;  // a flush started and not answered
    bool failing_ = false;   // the last flush failed: retries wait for retryAt_
    double now_ = 0;
    double retryAt_ = 0;
    int flushes_ = 0;
    int failures_ = 0;
};

}  // namespace app::web
