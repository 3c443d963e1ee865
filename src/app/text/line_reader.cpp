#include "app/text/line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace app::text {

bool LineReader::Fill(int timeoutMs) {
    if (ended_) return false;
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, timeoutMs);
    if (ready <= 0) return false;  // the time ran out, or a signal interrupted the wait
    char buffer[4096];
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got < 0) {
        if (errno == EINTR || errno == EAGAIN) return false;
        ended_ = true;  // a hung-up terminal reads as the end of input
    } else if (got == 0) {
        ended_ = true;
    } else {
        partial_.append(buffer, static_cast<std::size_t>(got));
    }
    for (std::size_t newline; (newline = partial_.find('\n')) != std::string::npos;) {
        lines_.push_back(partial_.substr(0, newline));
        partial_.erase(0, newline + 1);
    }
    if (ended_ && !partial_.empty()) {
        lines_.push_back(std::move(partial_));
        partial_.clear();
    }
    return true;
}

std::optional<std::string> LineReader::Next(int timeoutMs) {
    while (lines_.empty()) {
        if (!Fill(timeoutMs)) break;
        if (timeoutMs >= 0) break;  // one wait only; the caller's frame comes first
    }
    if (lines_.empty()) return std::nullopt;
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

}  // namespace app::text
