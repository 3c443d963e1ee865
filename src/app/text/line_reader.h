// Splits what arrives on a file descriptor (standard input) into lines, waiting for at most a
// given time so that a frame loop keeps its pace while the player thinks. It never parses lines.
#pragma once

#include <deque>
#include <optional>
#include <string>

namespace app::text {

class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}

    /// The next whole line (without "\n"), waiting up to `timeoutMs` for it; -1 waits until a line
    /// or the end of input comes. Nothing when the time ran out, a signal came, or input ended (then
    /// Ended() is true). A last line without "\n" still counts as a line.
    std::optional<std::string> Next(int timeoutMs);
    /// Waits up to `timeoutMs` for input to arrive, keeping what arrives for Next.
    void Wait(int timeoutMs) {
        if (lines_.empty()) Fill(timeoutMs);
    }
    bool Ended() const { return ended_ && lines_.empty(); }

private:
    /// Reads what is there within the timeout; false on timeout, a signal or the end of input.
    bool Fill(int timeoutMs);

    int fd_;
    std::string partial_;
    std::deque<std::string> lines_;
    bool ended_ = false;
};

}  // namespace app::text
