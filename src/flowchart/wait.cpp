/*
 * Turns a duration into one delayed call that continues the block, or continues at once without a
 * flowchart.
 */
#include "flowchart/wait.h"

#include <cmath>

#include <fmt/format.h>

#include "flowchart/flowchart.h"

namespace flowchart {

void Wait::OnEnter() {
    Flowchart* flowchart = GetFlowchart();
    if (!flowchart) {
        Continue();
        return;
    }
    // Negative and non-finite durations become 0; an infinite delay would never end.
    flowchart->Invoke(ContinueCallback(), std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f);
}

std::string Wait::GetSummary() const { return fmt::format("{} seconds", duration); }

void Wait::Validate(CommandCheck& check) const {
    if (!std::isfinite(duration) || duration < 0) check.Error("duration", "must be a number of seconds, 0 or more");
}

}  // namespace flowchart
