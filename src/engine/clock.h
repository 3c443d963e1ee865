// Where time comes from: the frame clock (real for the game, stepped in tests) and the wall-clock
// date and time that day counting and key refill read (system, or set and moved by tests).
#pragma once

#include <chrono>
#include <string>

namespace engine {

using WallTime = std::chrono::system_clock::time_point;

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual WallTime Now() const = 0;
};

class SystemWallClock final : public WallClock {
public:
    WallTime Now() const override { return std::chrono::system_clock::now(); }
};

/// A wall clock that stands still until a test sets or moves it.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(WallTime start) : now_(start) {}
    WallTime Now() const override { return now_; }
    void Set(WallTime t) { now_ = t; }
    void Advance(std::chrono::seconds by) { now_ += by; }

private:
    WallTime now_;
};

/// Measures real time between frames for the game's loop; a long stall counts as 0.1 s at most.
class RealFrameClock {
public:
    double Tick();

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

/// Local calendar parts of a wall time (in the process's time zone).
struct LocalDateTime {
    int year, month, day, hour, minute, second;
};
LocalDateTime ToLocal(WallTime t);
/// The device's short date text, e.g. "12/23/2026" (month/day/year).
std::string ShortDate(WallTime t);
/// A parsed "+2h", "-30m", "+1d", "+45s" (or a bare number of seconds) moved by; false if unreadable.
bool ParseClockOffset(const std::string& text, std::chrono::seconds& out);

}  // namespace engine
