// Running programs from tests: a command line with its output and exit code, and a child process
// started, let run for a while and killed with SIGKILL, for the tests that pull the plug.
#pragma once

#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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

}  // namespace testing_support
