// POSIX file calls behind the engine's file functions, so that every failure carries errno
// into its log line and no exception leaves this file.
#include "engine/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

#include <fmt/format.h>

#include "engine/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Holds at most one pending test failure, which WriteAtomic takes through Injected; atomic because
// the thread that arms it need not be the one that writes.
std::atomic<WriteAtomicStep> injectedFailure{WriteAtomicStep::None};
std::atomic<unsigned> temporaryCounter{0};
// Has no lock of its own, while Changed reads it on whichever thread writes: it must be set before
// other threads start writing.
std::function<void(const fs::path&)> filesChanged;

void Changed(const fs::path& path) {
    if (filesChanged) filesChanged(path);
}

// Consumes a pending test failure when it is for `step`.
bool Injected(WriteAtomicStep step) {
    // The exchange overwrites its first argument when it does not match, so it gets a local. A
    // failure armed for Rename stays pending while Open, Write and Sync are asked about, and when
    // two threads ask for the same step only one of them gets it.
    WriteAtomicStep expected = step;
    return injectedFailure.compare_exchange_strong(expected, WriteAtomicStep::None);
}

std::string Reason(int error) {
    return std::strerror(error);
}

// Sole owner of a file descriptor; a negative value means there is nothing to close. This is what
// lets the functions below return early from any step without leaking one.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    void Reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now so that the caller sees a failed close (a late write error).
    int Close() {
        int result = ::close(fd_);
        // Forgotten even when the close failed: the system may already have given the number to
        // another open, and the destructor would then close a stranger's file.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// 0 on success, errno otherwise.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// A bare "save.json" has an empty parent, which cannot be opened as a folder; "." stands for the
// same place.
fs::path ParentOf(const fs::path& file) {
    fs::path parent = file.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// Temporaries are named ".<file name>.tmp-<pid>-<counter>-<8 hex digits>".
constexpr std::string_view kTemporaryMark = ".tmp-";

bool AllOf(std::string_view text, bool (*accept)(char)) {
    // An empty field must not pass as "all digits", or a name with nothing between its dashes
    // would count as a temporary.
    if (text.empty()) return false;
    for (char c : text)
        if (!accept(c)) return false;
    return true;
}

// The process that wrote a temporary of WriteAtomic, or 0 when `name` is not such a temporary.
pid_t TemporaryWriter(std::string_view name) {
    // Searched from the end, since the target's own name may contain the mark too.
    const std::size_t mark = name.rfind(kTemporaryMark);
    // A mark before position 2 would leave no file name between the leading dot and the mark.
    if (name.size() < 2 || name.front() != '.' || mark == std::string_view::npos || mark < 2) return 0;
    std::string_view rest = name.substr(mark + kTemporaryMark.size());
    const std::size_t first = rest.find('-');
    const std::size_t second = first == std::string_view::npos ? first : rest.find('-', first + 1);
    if (second == std::string_view::npos) return 0;
    const std::string_view pid = rest.substr(0, first);
    const std::string_view counter = rest.substr(first + 1, second - first - 1);
    const std::string_view random = rest.substr(second + 1);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    // Nine digits at most keep the number below 2147483647, so neither stol nor the cast to pid_t
    // can overflow.
    if (pid.size() > 9 || !AllOf(pid, digit) || !AllOf(counter, digit) || random.size() != 8 || !AllOf(random, hex))
        return 0;
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

bool ProcessRunning(pid_t pid) {
    // Signal 0 delivers nothing and only asks whether the process exists. EPERM means that it does
    // but belongs to another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Placed in the target's own folder because rename cannot cross file systems. The process id
// separates processes, the counter separates calls within one, and the random part covers a
// process id that is used again later. Each thread has its own generator, so none needs a lock.
fs::path TemporaryBeside(const fs::path& file) {
    static thread_local std::mt19937 random{std::random_device{}()};
    std::string name = fmt::format(".{}.tmp-{}-{}-{:08x}", file.filename().string(), ::getpid(),
                                   temporaryCounter.fetch_add(1), random());
    return ParentOf(file) / name;
}

// 1700000000 seconds after the epoch gives "20231114T221320Z". gmtime_r fills the caller's struct,
// where gmtime would share one between threads.
std::string UtcStamp(std::chrono::system_clock::time_point now) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// "a/b" becomes "a_b" and "../x" becomes ".._x". The names "." and ".." contain no separator to
// replace, yet would lead out of the base folder, so they are caught separately.
std::string SafeFolderName(std::string_view appName) {
    std::string name(appName);
    for (char& c : name) {
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    }
    if (name.empty() || name == "." || name == "..") {
        log::Warning(fmt::format("Data folder name \"{}\" is not a folder name; using \"app\"", appName));
        name = "app";
    }
    return name;
}

}  // namespace

fs::path DefaultDataFolder(std::string_view appName) {
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && fs::path(dataHome).is_absolute()) {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        // An unset or empty HOME falls back to the user's entry in the password database, and to
        // /tmp when there is no entry either.
        if (home == nullptr || *home == '\0') {
            const passwd* entry = ::getpwuid(::getuid());
            home = entry != nullptr ? entry->pw_dir : nullptr;
        }
        base = fs::path(home != nullptr ? home : "/tmp") / ".local" / "share";
    }
    fs::path folder = base / SafeFolderName(appName);
    // The result is not passed on: the caller gets the path even when the folder could not be
    // made, and CreateFolder has logged why.
    CreateFolder(folder);
    return folder;
}

std::optional<std::string> ReadText(const fs::path& file) {
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT) {
            log::Trace(fmt::format("No file at {}", file.string()));
        } else {
            log::Error(fmt::format("Cannot open {}: {}", file.string(), Reason(errno)));
        }
        return std::nullopt;
    }
    // Grows until read returns 0 instead of asking for the size first, so a file whose length
    // changes or is not reported is still read to its end. Null bytes are kept.
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            log::Error(fmt::format("Cannot read {}: {}", file.string(), Reason(errno)));
            // What was read so far is dropped, so a caller never takes part of a file for the
            // whole.
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

bool WriteText(const fs::path& file, std::string_view text) {
    Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        log::Error(fmt::format("Cannot open {} for writing: {}", file.string(), Reason(errno)));
        return false;
    }
    if (int error = WriteAll(fd.Get(), text); error != 0) {
        log::Error(fmt::format("Cannot write {}: {}", file.string(), Reason(error)));
        return false;
    }
    // Some file systems report a failed write only on close, so success is not claimed before it.
    if (fd.Close() != 0) {
        log::Error(fmt::format("Cannot write {}: {}", file.string(), Reason(errno)));
        return false;
    }
    return true;
}

bool WriteAtomic(const fs::path& file, std::string_view text) {
    // Catches an empty path and one ending in a separator, such as "saves/", which name no file to
    // replace.
    if (file.filename().empty()) {
        log::Error(fmt::format("Cannot write \"{}\": not a file path", file.string()));
        return false;
    }
    const fs::path temporary = TemporaryBeside(file);
    // Takes the error as an argument, because the unlink would overwrite errno before the line is
    // logged. Use it only once the temporary exists.
    auto fail = [&](std::string_view what, int error) {
        ::unlink(temporary.c_str());
        log::Error(fmt::format("Cannot write {} ({}): {}; the old file is kept", file.string(), what,
                               Reason(error)));
        return false;
    };

    Fd fd(-1);
    int openError = EACCES;
    if (!Injected(WriteAtomicStep::Open)) {
        // O_EXCL refuses a name that already exists, so another writer's temporary is never
        // truncated.
        fd.Reset(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        openError = errno;
    }
    if (fd.Get() < 0) {
        // Nothing was created, so there is nothing to remove.
        log::Error(fmt::format("Cannot write {} (create {}): {}; the old file is kept", file.string(),
                               temporary.filename().string(), Reason(openError)));
        return false;
    }
    struct stat existing {};
    // Done on the temporary before the rename, so the target never appears with other permissions
    // than it had. A new file keeps 0644 as narrowed by the umask.
    if (::stat(file.c_str(), &existing) == 0) ::fchmod(fd.Get(), existing.st_mode & 07777);

    int error = Injected(WriteAtomicStep::Write) ? ENOSPC : WriteAll(fd.Get(), text);
    if (error != 0) return fail("write", error);
    if (Injected(WriteAtomicStep::Sync)) return fail("flush", EIO);
    // Must come before the rename: otherwise a power cut could leave the new name pointing at
    // content that never reached the disk.
    if (::fsync(fd.Get()) != 0) return fail("flush", errno);
    if (fd.Close() != 0) return fail("close", errno);
    if (Injected(WriteAtomicStep::Rename)) return fail("rename", EXDEV);
    if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("rename", errno);

    // The new content is in place; flushing the folder makes the rename itself survive a power cut.
    Fd folder(::open(ParentOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Only a warning, since the target already holds the new content and reporting failure would
    // claim that the old file was kept.
    if (folder.Get() < 0 || ::fsync(folder.Get()) != 0) {
        log::Warning(
            fmt::format("Wrote {} but could not flush its folder: {}", file.string(), Reason(errno)));
    }
    Changed(file);
    return true;
}

int RemoveStaleTemporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        const fs::path& file = it->path();
        const pid_t writer = TemporaryWriter(file.filename().string());
        // A live writer may be about to rename its temporary into place: only a dead one's is stale.
        if (writer <= 0 || ProcessRunning(writer)) continue;
        // ENOENT is passed over below: the file went away in the meantime, which is the outcome
        // wanted.
        if (::unlink(file.c_str()) == 0) {
            ++removed;
        } else if (errno != ENOENT) {
            log::Warning(fmt::format("Cannot remove the stale temporary {}: {}", file.string(), Reason(errno)));
        }
    }
    // A folder that does not exist yet has no temporaries, so it is not worth a warning. Any other
    // error ends the walk early, and the count covers what was removed until then.
    if (error && error != std::errc::no_such_file_or_directory) {
        log::Warning(fmt::format("Cannot look for stale temporaries in {}: {}", folder.string(), error.message()));
    }
    if (removed > 0) {
        log::Info(fmt::format("Removed {} temporary file{} left by interrupted writes in {}", removed,
                              removed == 1 ? "" : "s", folder.string()));
    }
    return removed;
}

bool CreateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        log::Error(fmt::format("Cannot create folder {}: {}", folder.string(), error.message()));
        return false;
    }
    if (!fs::is_directory(folder, error)) {
        log::Error(
            fmt::format("Cannot create folder {}: a file of that name is in the way", folder.string()));
        return false;
    }
    return true;
}

bool DeleteRecursive(const fs::path& path) {
    // "/" equals its own root path, while "/tmp" has the root "/" and a relative "saves" has an
    // empty one, so both of those pass.
    if (path.empty() || path == path.root_path()) {
        log::Error(fmt::format("Refusing to delete \"{}\"", path.string()));
        return false;
    }
    std::error_code error;
    fs::remove_all(path, error);
    if (error) {
        log::Error(fmt::format("Cannot delete {}: {}", path.string(), error.message()));
        return false;
    }
    // Also reached for a path that did not exist, as remove_all does not treat that as an error.
    Changed(path);
    return true;
}

std::optional<fs::path> MoveAside(const fs::path& file, std::string_view reason) {
    return MoveAside(file, reason, std::chrono::system_clock::now());
}

std::optional<fs::path> MoveAside(const fs::path& file, std::string_view reason,
                                  std::chrono::system_clock::time_point now) {
    const std::string base = fmt::format("{}.damaged-{}", file.filename().string(), UtcStamp(now));
    // The names tried are the base, then base-2 up to base-999. The stamp is taken once, so
    // attempts differ only in this suffix.
    for (int attempt = 1; attempt < 1000; ++attempt) {
        fs::path target = ParentOf(file) / (attempt == 1 ? base : fmt::format("{}-{}", base, attempt));
        // RENAME_NOREPLACE never overwrites an earlier damaged copy, even one made at the same moment.
#ifdef RENAME_NOREPLACE
        int result = ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
#else
        int result = -1;  // a C library without renameat2 (the browser build's)
        errno = ENOSYS;
#endif
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without RENAME_NOREPLACE: check, then rename.
            struct stat taken {};
            // lstat does not follow links, so a link to nowhere also counts as a taken name.
            // Setting EEXIST makes this route end like renameat2's, and the check at the end of
            // the loop serves both.
            if (::lstat(target.c_str(), &taken) == 0) {
                errno = EEXIST;
            } else {
                result = ::rename(file.c_str(), target.c_str());
            }
        }
        if (result == 0) {
            log::Error(fmt::format("{} is damaged ({}); moved aside to {}", file.string(), reason,
                                   target.filename().string()));
            Changed(target);
            return target;
        }
        // Only a taken name is worth another try; a missing source or a refused permission would
        // fail the same way under every name.
        if (errno != EEXIST) break;
    }
    log::Error(fmt::format("{} is damaged ({}) and cannot be moved aside: {}", file.string(), reason,
                           Reason(errno)));
    return std::nullopt;
}

void FailNextWriteAtomic(WriteAtomicStep step) {
    injectedFailure.store(step);
}

void SetFilesChangedHook(std::function<void(const fs::path&)> hook) {
    filesChanged = std::move(hook);
}

}  // namespace engine
