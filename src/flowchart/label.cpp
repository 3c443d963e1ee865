/*
 * Lets a block jump to a marked place within itself. Jump searches its parent block for the Label
 * with a matching key, and running and validating share that search.
 */
#include "flowchart/label.h"

#include <fmt/format.h>

#include "flowchart/block.h"

namespace flowchart {

void Label::Validate(CommandCheck& check) const {
    if (key.empty()) check.Error("key", "a Label needs a key");
}

// Gives -1 without a parent block, a target or a match. Of several Labels with one key, the first
// wins.
int Jump::FindLabel() const {
    const Block* block = ParentBlock();
    if (!block || targetLabel.empty()) return -1;
    for (const auto& c : block->Commands())
        if (const auto* label = dynamic_cast<const Label*>(c.get()); label && label->key == targetLabel)
            return c->CommandIndex();
    return -1;
}

void Jump::OnEnter() {
    const int index = FindLabel();
    if (index < 0) {
        Diagnostic(fmt::format("there is no label '{}' in the block", targetLabel),
                   "set targetLabel to the key of a Label in the same block");
        // A missing label does not stop the block; it goes on as if there were no jump.
        Continue();
        return;
    }
    Continue(index);
}

std::string Jump::GetSummary() const {
    return targetLabel.empty() ? std::string("Error: No label selected") : targetLabel;
}

void Jump::Validate(CommandCheck& check) const {
    if (FindLabel() < 0)
        check.Error("targetLabel", fmt::format("there is no Label with key '{}' in this block", targetLabel));
}

}  // namespace flowchart
