// A real X display for the window's tests: an Xvfb server on a display it picks itself, programs
// started on it and always stopped, xdotool for real pointer and key events, and the server's
// own picture of a window (xwd) read back as pixels. Nothing here knows the game.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace app::sdl::testing_x {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// Waits until `done` holds, checking every 100 ms; false when `timeout` passed first.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

/// A program started in the background, stopped (TERM, then KILL) when this goes away.
class Process {
public:
    /// Starts `argv` with the environment plus `extraEnv` ("NAME=value"), its output to `output`.
    /// It inherits our descriptors that are not close-on-exec (Xvfb's display pipe).
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {},
            const fs::path& output = "/dev/null") {
        std::vector<std::string> env(extraEnv);
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            const std::string name = entry.substr(0, entry.find('='));
            bool overridden = false;
            for (const auto& x : extraEnv) overridden = overridden || x.substr(0, x.find('=')) == name;
            if (!overridden) env.push_back(entry);
        }
        std::vector<char*> args, envp;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        const int error = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) pid_ = -1;
    }
    ~Process() { Stop(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return pid_ > 0; }
    /// True while the program runs; once it ended, its exit code is kept.
    bool Running() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            pid_ = -1;
            return false;
        }
        return true;
    }
    /// Asks the program to stop (SIGTERM) and waits up to `grace`, then kills it. Its exit code.
    std::optional<int> Stop(std::chrono::milliseconds grace = 10s) {
        if (Running()) {
            ::kill(pid_, SIGTERM);
            if (!WaitFor([this] { return !Running(); }, grace) && pid_ > 0) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
                pid_ = -1;
                code_ = -1;
            }
        }
        return code_;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> code_;
};

/// Output and exit code of a shell command.
struct ShellRun {
    int code = -1;
    std::string output;
};

inline ShellRun RunShell(const std::string& command) {
    ShellRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline bool OnPath(const std::string& program) { return RunShell("command -v " + program).code == 0; }

/// An Xvfb server. `Display()` is empty (and `Problem()` says why) where none could start.
class XServer {
public:
    XServer(int width, int height) {
        if (!OnPath("Xvfb")) {
            problem_ = "Xvfb is not installed (scripts/install-deps installs xvfb)";
            return;
        }
        // Xvfb picks a free display itself and writes its number to the descriptor it is given.
        int fds[2];
        if (::pipe(fds) != 0) {
            problem_ = "no pipe for Xvfb's display number";
            return;
        }
        ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                                 std::to_string(width) + "x" + std::to_string(height) + "x24",
                                                 "-nolisten", "tcp", "-noreset"},
                        std::vector<std::string>{});
        ::close(fds[1]);
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        const auto end = std::chrono::steady_clock::now() + 15s;
        while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
            if (::poll(&wait, 1, 200) <= 0) continue;
            char buffer[16];
            const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
            if (got <= 0) break;
            number.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(fds[0]);
        if (number.find('\n') == std::string::npos || !server_->Running()) {
            problem_ = "Xvfb did not start a display";
            server_.reset();
            return;
        }
        display_ = ":" + number.substr(0, number.find('\n'));
    }

    const std::string& Display() const { return display_; }
    const std::string& Problem() const { return problem_; }
    /// A shell command run against this display.
    ShellRun Run(const std::string& command) const { return RunShell("DISPLAY=" + display_ + " " + command); }

private:
    std::optional<Process> server_;
    std::string display_;
    std::string problem_;
};

struct Rgb {
    int r = 0, g = 0, b = 0;
};

/// A window's picture as the X server holds it (an xwd dump of 24-bit true colour).
class XwdImage {
public:
    /// Reads an xwd file; `Ok()` is false when it is not one this reader knows.
    explicit XwdImage(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (bytes_.size() < 100) return;
        const auto field = [this](int i) { return Be32(static_cast<std::size_t>(i) * 4); };
        const std::uint32_t headerSize = field(0), bitsPerPixel = field(11), ncolors = field(19);
        width_ = static_cast<int>(field(4));
        height_ = static_cast<int>(field(5));
        lsbFirst_ = field(7) == 0;
        bytesPerLine_ = field(12);
        masks_[0] = field(14);
        masks_[1] = field(15);
        masks_[2] = field(16);
        offset_ = headerSize + ncolors * 12;
        ok_ = bitsPerPixel == 32 && offset_ + bytesPerLine_ * static_cast<std::size_t>(height_) <= bytes_.size();
    }
    bool Ok() const { return ok_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb Pixel(int x, int y) const {
        const std::size_t at = offset_ + static_cast<std::size_t>(y) * bytesPerLine_ + static_cast<std::size_t>(x) * 4;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t byte = static_cast<unsigned char>(bytes_[at + static_cast<std::size_t>(i)]);
            v |= lsbFirst_ ? byte << (8 * i) : byte << (8 * (3 - i));
        }
        const auto channel = [v](std::uint32_t mask) {
            if (mask == 0) return 0;
            int shift = 0;
            while (!((mask >> shift) & 1u)) ++shift;
            return static_cast<int>((v & mask) >> shift);
        };
        return {channel(masks_[0]), channel(masks_[1]), channel(masks_[2])};
    }

private:
    std::uint32_t Be32(std::size_t at) const {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes_[at + i]);
        return v;
    }
    std::string bytes_;
    bool ok_ = false, lsbFirst_ = true;
    int width_ = 0, height_ = 0;
    std::size_t bytesPerLine_ = 0, offset_ = 0;
    std::uint32_t masks_[3] = {0, 0, 0};
};

}  // namespace app::sdl::testing_x
