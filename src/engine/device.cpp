// The real device on a desktop system, and the recording stand-in. Links are handed to the
// opener through fork and execve only, so no shell ever reads a link.
#include "engine/device.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

#include <fmt/format.h>

#include "engine/log.h"

// Reads facts about the machine from system calls and files, and hands links to an outside
// program. SystemDevice::OpenUrl filters the link, finds the opener in PATH, then forks twice and
// learns through a pipe whether execve worked. HeadlessDevice applies the same filter but only
// appends the link to its list. Failures end in a warning line and a plain return value, not an
// exception of their own.
extern char** environ;

namespace engine {
namespace {

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for negative values, which a plain char above 0x7f can be; hence the
    // cast through unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    // The regular-file test matters because a directory also passes X_OK when it can be searched.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The opener's full path, looked up in PATH the way a shell would, without running one.
std::optional<std::string> FindProgram(const std::string& name) {
    if (name.empty()) return std::nullopt;
    // A name with a slash is taken as a path and PATH is not consulted.
    if (name.find('/') != std::string::npos) {
        return IsExecutableFile(name) ? std::optional(name) : std::nullopt;
    }
    const char* path = std::getenv("PATH");
    // The default list applies only when PATH is unset; a PATH set to nothing leaves no folder to
    // search.
    std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        std::size_t end = dirs.find(':');
        std::string_view dir = dirs.substr(0, end);
        // The last entry has no colon, so the rest becomes empty and ends the loop:
        // "/usr/bin:/bin" gives "/usr/bin", then "/bin". Advancing before the test below lets its
        // continue move on.
        dirs = end == std::string_view::npos ? std::string_view{} : dirs.substr(end + 1);
        // An empty entry would mean the current folder; a link opener is never taken from there.
        if (dir.empty() || dir.front() != '/') continue;
        std::string candidate = fmt::format("{}/{}", dir, name);
        if (IsExecutableFile(candidate)) return candidate;
    }
    return std::nullopt;
}

// A refused link is quoted in the log; its control characters must not start new log lines.
std::string Printable(std::string_view text) {
    std::string shown;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        // A newline comes out as \x0a, while bytes from 0x80 up pass unchanged, which keeps UTF-8
        // text readable.
        shown += (u < 0x20 || u == 0x7f) ? fmt::format("\\x{:02x}", u) : std::string(1, c);
    }
    return shown;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    for (char c : url) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and would
        // be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    std::size_t colon = url.find(':');
    // A colon in first place would mean an empty scheme.
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string scheme = Lowercase(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//";
    if (scheme == "mailto") return !rest.empty();
    return false;
}

// The opener is kept as given and looked up on each OpenUrl, so a missing program shows only then.
SystemDevice::SystemDevice(std::string opener) : opener_(std::move(opener)) {}

// Android is tested first because its compilers define __linux__ too.
std::string SystemDevice::PlatformName() const {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__linux__)
    return "LinuxPlayer";
#elif defined(__APPLE__)
    return "OSXPlayer";
#elif defined(_WIN32)
    return "WindowsPlayer";
#else
    return "UnknownPlayer";
#endif
}

std::string SystemDevice::DeviceModel() const {
    std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    // A missing, unreadable or blank product name falls through to the machine type from uname,
    // such as "x86_64".
    if (product && std::getline(product, model) && !Trimmed(model).empty()) return Trimmed(model);
    utsname names{};
    if (::uname(&names) == 0) return names.machine;
    return "Unknown";
}

std::string SystemDevice::OperatingSystem() const {
    utsname names{};
    if (::uname(&names) != 0) return "Unknown";
    return fmt::format("{} {} {}", names.sysname, names.release, names.machine);
}

// One interface that is up, running, not loopback and has an IP address is enough. The answer
// describes the local link only, and the carrier value is not returned here.
Reachability SystemDevice::InternetReachability() const {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        log::Warning(fmt::format("Cannot list network interfaces: {}", std::strerror(errno)));
        return Reachability::NotReachable;
    }
    Reachability result = Reachability::NotReachable;
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        const bool usable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
        // getifaddrs may list an entry without an address, so the pointer is tested before its
        // family is read.
        const bool addressed = entry->ifa_addr != nullptr && (entry->ifa_addr->sa_family == AF_INET ||
                                                              entry->ifa_addr->sa_family == AF_INET6);
        if (usable && addressed) {
            result = Reachability::ViaLocalAreaNetwork;
            // Leaving the loop instead of returning lets the list be freed below.
            break;
        }
    }
    ::freeifaddrs(interfaces);
    return result;
}

bool SystemDevice::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        log::Warning(fmt::format("Refusing to open \"{}\": only http, https and mailto links are opened",
                                 Printable(url)));
        return false;
    }
    std::optional<std::string> program = FindProgram(opener_);
    if (!program) {
        log::Warning(fmt::format("Cannot open {}: no link handler \"{}\" found", url, opener_));
        return false;
    }

    // Everything the children need is prepared here: after fork only async-signal-safe calls are made.
    std::string link(url);
    // execve wants writable, null-terminated strings, which a string_view does not promise; the
    // link is therefore copied, and both strings outlive the fork.
    char* argv[] = {program->data(), link.data(), nullptr};
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        log::Warning(fmt::format("Cannot open {}: {}", url, std::strerror(errno)));
        return false;
    }
    // If this fails the link is still opened; the handler then keeps the standard input it
    // inherits.
    int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);

    // The handler runs as a grandchild, adopted by the system, so nobody has to wait for it.
    pid_t child = ::fork();
    if (child == 0) {
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::setsid();
            // A signal mask survives execve, so signals blocked in the game would stay blocked in
            // the handler without this reset.
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            // The duplicate does not carry the close-on-exec flag, so standard input stays open in
            // the handler.
            if (nothing >= 0) ::dup2(nothing, STDIN_FILENO);
            ::execve(argv[0], argv, environ);
            int error = errno;
            // An int is far below the size up to which pipe writes are atomic, so the parent gets
            // the whole number or nothing.
            [[maybe_unused]] ssize_t written = ::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    // Kept before close can change it. The parent must also drop its write end, or the read below
    // would never reach end of file.
    int forkError = errno;
    ::close(report[1]);
    if (nothing >= 0) ::close(nothing);

    bool started = child > 0;
    std::string why = started ? "" : std::strerror(forkError);
    if (started) {
        int status = 0;
        // The child exits right after its own fork, so this wait is short; a signal that
        // interrupts it only repeats it.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        // Status 0 proves only that the grandchild was forked; whether execve worked is read from
        // the pipe next.
        started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!started) why = "cannot start a process";
    }
    if (started) {
        // End of file means execve succeeded (the pipe closed with it); otherwise it sent errno.
        int execError = 0;
        ssize_t n;
        while ((n = ::read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
        }
        if (n == static_cast<ssize_t>(sizeof execError)) {
            started = false;
            why = std::strerror(execError);
        }
    }
    ::close(report[0]);
    if (!started) {
        log::Warning(fmt::format("Cannot open {} with {}: {}", url, *program, why));
        return false;
    }
    return true;
}

bool HeadlessDevice::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        log::Warning(fmt::format("Refusing to open \"{}\": only http, https and mailto links are opened",
                                 Printable(url)));
        return false;
    }
    // Stored as an owned string, since the caller's view may not outlive the call.
    openedUrls_.emplace_back(url);
    return true;
}

}  // namespace engine
