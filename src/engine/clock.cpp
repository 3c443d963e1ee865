/*
 * Measures frame steps on a steady clock, and separately converts wall-clock times to local
 * calendar fields and offset texts to seconds. The frame clock alone keeps state, the moment of
 * its previous tick.
 */
#include "engine/clock.h"

#include <ctime>

#include <fmt/format.h>

namespace engine {

double RealFrameClock::Tick() {
    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // A long stall counts as 0.1 seconds, so a 3-second freeze does not jump the game ahead.
    return dt > 0.1 ? 0.1 : dt;
}

LocalDateTime ToLocal(WallTime t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string ShortDate(WallTime t) {
    auto l = ToLocal(t);
    return fmt::format("{}/{}/{}", l.month, l.day, l.year);
}

// Adds up number and unit pairs under one leading sign; a number ending the text without a unit
// means seconds. "-1h30" gives -3630. `out` is written on success alone.
bool ParseClockOffset(const std::string& text, std::chrono::seconds& out) {
    if (text.empty()) return false;
    std::size_t i = 0;
    int sign = 1;
    if (text[0] == '+' || text[0] == '-') {
        sign = text[0] == '-' ? -1 : 1;
        i = 1;
    }
    long long total = 0;
    bool any = false;
    while (i < text.size()) {
        long long n = 0;
        std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') n = n * 10 + (text[i++] - '0');
        if (i == start) return false;
        long long unit = 1;
        if (i < text.size()) {
            switch (text[i]) {
                case 'd': unit = 86400; break;
                case 'h': unit = 3600; break;
                case 'm': unit = 60; break;
                case 's': unit = 1; break;
                default: return false;
            }
            ++i;
        }
        total += n * unit;
        any = true;
    }
    if (!any) return false;
    out = std::chrono::seconds(sign * total);
    return true;
}

}  // namespace engine
