// Registry of static state (single instances, static events, story-wide histories).
// Tearing an engine down runs every registered reset, so two runs in one process share nothing.
#pragma once

#include <functional>

namespace engine {

/// Runs every registered reset, newest first. Called by the engine when it is torn down.
void ResetStaticState();

/// Registers a reset for as long as it lives.
class StaticReset {
public:
    explicit StaticReset(std::function<void()> reset);
    StaticReset(const StaticReset&) = delete;
    StaticReset& operator=(const StaticReset&) = delete;
    ~StaticReset();

private:
    int id_;
};

}  // namespace engine
