/*
 * Stops the flowchart's blocks, or just the parent block without a flowchart.
 */
#include "flowchart/stop_flowchart.h"

#include "flowchart/flowchart.h"

namespace flowchart {

void Stop::OnEnter() {
    if (Flowchart* flowchart = GetFlowchart())
        flowchart->StopAllBlocks();
    else
        StopParentBlock();
}

}  // namespace flowchart
