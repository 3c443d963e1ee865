// Running programs from tests: a command line with its output and exit code, and a child process
// started, let run for a while (or watched line by line) and killed with SIGKILL, for the tests
// that pull the plug.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

struct CommandResult {
    int code = -1;  // the exit code, -1 when the program did not exit by itself
    std::string output;
};

/// Runs `command` through the shell, its standard error joined to its output.
inline CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[512];
    while (::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    const int status = ::pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

/// How a child that was to be killed ended.
struct KillOutcome {
    bool started = false;  // fork and exec worked
    bool killed = false;   // SIGKILL ended it (false: it had exited before the signal came)
    int exitCode = -1;     // when it exited by itself
};

/// Starts `argv` (argv[0] is the program's path) with standard output and error sent to
/// /dev/null, lets it run for `runFor`, then kills it with SIGKILL and reaps it.
inline KillOutcome RunAndKill(const std::vector<std::string>& argv, std::chrono::microseconds runFor) {
    KillOutcome outcome;
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return outcome;
    if (child == 0) {
        if (FILE* null = ::fopen("/dev/null", "w")) {
            ::dup2(::fileno(null), 1);
            ::dup2(::fileno(null), 2);
        }
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    outcome.started = true;
    std::this_thread::sleep_for(runFor);
    ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
        outcome.started = outcome.exitCode != 127;
    }
    return outcome;
}

/// A child whose standard output the test reads line by line while it runs (its standard error
/// goes to /dev/null), to kill it with SIGKILL just after it has written something. A child still
/// running when this is destroyed is killed and reaped.
class WatchedChild {
public:
    explicit WatchedChild(const std::vector<std::string>& argv) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return;
        }
        if (pid_ == 0) {
            ::dup2(fds[1], 1);
            if (FILE* null = ::fopen("/dev/null", "w")) ::dup2(::fileno(null), 2);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~WatchedChild() {
        Kill();
        if (out_ >= 0) ::close(out_);
    }
    WatchedChild(const WatchedChild&) = delete;
    WatchedChild& operator=(const WatchedChild&) = delete;

    bool Started() const { return pid_ > 0 && out_ >= 0; }

    /// The next whole line it writes, waiting at most `timeout`; nullopt on a timeout or at the
    /// end of its output.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (auto line = TakeLine()) return line;
            if (eof_ || out_ < 0) return std::nullopt;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd fd{out_, POLLIN, 0};
            const int ready = ::poll(&fd, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno != EINTR) return std::nullopt;
            if (ready > 0) ReadSome();
        }
    }

    /// Kills it with SIGKILL and reaps it; true when the signal ended it (false: it had exited).
    bool Kill() {
        if (pid_ <= 0 || reaped_) return killed_;
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
        killed_ = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        return killed_;
    }

    /// After Kill: every line it wrote that was not read yet.
    std::vector<std::string> Drain() {
        std::vector<std::string> lines;
        while (auto line = ReadLine(std::chrono::milliseconds(1000))) lines.push_back(*line);
        if (!pending_.empty()) lines.push_back(std::exchange(pending_, {}));
        return lines;
    }

private:
    std::optional<std::string> TakeLine() {
        const auto end = pending_.find('\n');
        if (end == std::string::npos) return std::nullopt;
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return line;
    }
    void ReadSome() {
        char buffer[4096];
        const ssize_t got = ::read(out_, buffer, sizeof buffer);
        if (got > 0)
            pending_.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            eof_ = true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    bool eof_ = false;
    bool reaped_ = false;
    bool killed_ = false;
    std::string pending_;
};

}  // namespace testing_support
