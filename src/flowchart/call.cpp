/*
 * Entering a call resolves the target, has the flowchart execute it, and then acts on callMode.
 * When there is no target or flowchart, or the flowchart declines to start the block, the caller
 * simply moves to its next command, so a bad reference never leaves it hanging. The remaining
 * methods only read the fields, for tools and content checks.
 */
#include "flowchart/call.h"

#include <fmt/format.h>

#include "flowchart/block.h"
#include "flowchart/flowchart.h"

namespace flowchart {

void Call::OnEnter() {
    Block* target = Lookup(targetBlock);
    Flowchart* flowchart = GetFlowchart();
    if (!target || !flowchart) {
        Diagnostic(targetBlock.Empty() ? std::string("no target block")
                                       : fmt::format("there is no block '{}'", targetBlock.name),
                   "set targetBlock to a block of this flowchart");
        Continue();
        return;
    }
    // Calling its own block starts it over at the start index.
    if (target == ParentBlock()) {
        OnTargetStarted(*target);
        // A jump inside the current run: callMode plays no part, since a block waiting for its own
        // end would never go on.
        Continue(startIndex);
        return;
    }
    // Stays empty in the other modes. The callback is tied to this entry of the command, so it
    // does nothing if the caller was stopped or entered again meanwhile.
    std::function<void()> onComplete;
    if (callMode == CallMode::WaitUntilFinished) onComplete = ContinueCallback();
    if (!flowchart->ExecuteBlock(*target, startIndex, std::move(onComplete))) {
        Continue();
        return;
    }
    OnTargetStarted(*target);
    switch (callMode) {
        case CallMode::Stop: StopParentBlock(); break;
        case CallMode::Continue: Continue(); break;
        case CallMode::WaitUntilFinished: break;  // the target's completion continues
    }
}

std::string Call::GetSummary() const {
    if (targetBlock.Empty()) return "Error: No target block selected";
    return targetBlock.name;
}

void Call::GetConnectedBlocks(std::vector<Block*>& out) const {
    if (Block* b = Lookup(targetBlock)) out.push_back(b);
}

void Call::Validate(CommandCheck& check) const {
    if (targetBlock.Empty()) check.Error("targetBlock", "a Call needs a target block");
    if (startIndex < 0) check.Error("startIndex", "must not be negative");
}

}  // namespace flowchart
