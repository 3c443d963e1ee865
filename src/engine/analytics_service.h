// Owns the analytics transport: a start-up dependency check that completes on a worker thread,
// the collection switch, and events appended as JSON lines to an events file, each at once or
// held for one write at the next flush. Nothing here throws; failures are logged and the event is lost.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace engine {

inline constexpr std::string_view kAnalyticsEventsFileName = "analytics_events.jsonl";

/// Outcome of the dependency check; only Available lets the game send events.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,  // collection is switched off on this device
    UnavailableMissing = 2,   // the events file cannot be opened
    UnavailablePermission = 3,
    UnavailableOther = 4,
};

std::string_view DependencyStatusName(DependencyStatus status);

/// The pieces of an event's line in the events file, for a sender that keeps the part of a line
/// that stays the same from one event to the next (the event's name, a chapter's id). Each
/// appends what the JSON library writes for printable ASCII and returns false, with part of its
/// piece appended, when a text needs the library's own forms: the sender then logs the event
/// with its parameters. A line is Start, then per parameter its Name (`first` for the first; no
/// name twice) and its Value, then End.
bool AppendEventLineStart(std::string& line, std::string_view name);
bool AppendEventLineName(std::string& line, bool first, std::string_view name);
bool AppendEventLineValue(std::string& line, std::string_view text);
void AppendEventLineValue(std::string& line, std::int64_t number);
void AppendEventLineEnd(std::string& line);

/// One named value of an event: text, or an integer written as a JSON number.
struct Parameter {
    Parameter(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}
    Parameter(std::string name, const char* value) : name(std::move(name)), value(std::string(value)) {}
    Parameter(std::string name, std::int64_t value) : name(std::move(name)), value(value) {}
    Parameter(std::string name, int value) : name(std::move(name)), value(std::int64_t{value}) {}

    std::string name;
    std::variant<std::string, std::int64_t> value;
};

class AnalyticsService {
public:
    /// Events go to `eventsFile`; the dependency check creates its folder if missing. Collection
    /// starts disabled.
    explicit AnalyticsService(std::filesystem::path eventsFile);
    /// Waits for any dependency check still running.
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    /// Checks that events can be recorded (the events file can be opened for appending) and
    /// calls `onDone` with the result ON A WORKER THREAD, never on the caller's, unless no thread
    /// can be started (a build without threads): then both run on the caller's, before this
    /// returns. The callback must only hand the status over (store it, set a flag); it runs
    /// before the destructor ends.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone);
    /// Blocks until every dependency check started so far has called back (for tests and shutdown).
    void WaitForDependencyCheck();
    /// Makes the following checks report `status` instead of checking, for tests of the
    /// failure path; nullopt returns to the real check.
    void ForceDependencyStatus(std::optional<DependencyStatus> status);

    /// Safe from any thread. While disabled, events are dropped without a trace.
    void SetAnalyticsCollectionEnabled(bool enabled) { enabled_.store(enabled); }
    bool AnalyticsCollectionEnabled() const { return enabled_.load(); }

    /// Each returns true when the event was recorded (while events are held: taken for the next
    /// Flush); false when collection is off or recording failed. The events file never keeps part
    /// of a line: what a failed write left is cut back. The first failure is logged as an error,
    /// the ones after it are not until a write works again.
    bool LogEvent(std::string_view name);
    bool LogEvent(std::string_view name, std::string_view parameterName, std::string value);
    bool LogEvent(std::string_view name, const std::vector<Parameter>& parameters);
    /// The same for an event whose whole line, its newline included, the caller built with the
    /// pieces above.
    bool LogEventLine(std::string_view name, std::string_view line);

    /// While on, events are kept in memory in the order logged and written together by Flush
    /// (the game flushes at each frame's end, at pause, focus and quit; the destructor flushes
    /// too): one write a frame instead of one an event. While a write is failing, events are
    /// written at once again, so that each one's result is known. Off (the default): each event
    /// is written before LogEvent returns. Turning it off flushes.
    void HoldEventsUntilFlush(bool hold);
    /// Writes the held events in one go; true when every one went in (or none was held). When
    /// the write is cut short, the whole lines that went in stay, the cut one is taken back, and
    /// the events that did not go in are reported lost.
    bool Flush();

    const std::filesystem::path& EventsFile() const { return eventsFile_; }

private:
    DependencyStatus RunCheck();
    // Opens the events file once; -1 (with an error line) when it cannot be opened.
    int EventsFd();
    // Takes the last `partial` bytes written to `fd` back off the end of the file.
    void CutBack(int fd, std::size_t partial);
    void RecordingFailed(std::string_view name, std::size_t lost, int error);
    // Appends the event's line to pending_; false (pending_ as it was) when it cannot be built.
    bool AppendLine(std::string_view name, const std::vector<Parameter>& parameters);
    // Takes the line just appended to pending_ (from `lines` on) as held, then writes it unless
    // events are held; writeLock_ is held.
    bool Took(std::string_view name, int fd, std::size_t lines);
    // Writes pending_ to `fd` and empties it; writeLock_ is held.
    bool WritePending(int fd);

    struct HeldEvent {
        std::size_t lineEnd;  // in pending_
        std::size_t nameEnd;  // in heldNames_
    };

    const std::filesystem::path eventsFile_;
    std::atomic<bool> enabled_{false};

    std::mutex fileLock_;      // guards opening the file
    std::atomic<int> fd_{-1};  // set once, when the file opens
    std::mutex writeLock_;  // guards writing, the held events and failing_
    bool failing_ = false;  // the last event could not be recorded
    bool hold_ = false;
    std::string pending_;                // lines not written yet, whole ones only
    std::vector<HeldEvent> held_;        // one per line of pending_
    std::string heldNames_;              // their names, one after the other, for a failure's line

    std::mutex checkLock_;  // guards checks_ and forced_
    std::vector<std::thread> checks_;
    std::optional<DependencyStatus> forced_;
};

}  // namespace engine
