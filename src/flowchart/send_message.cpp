/*
 * Passes the command's text to its own flowchart's SendMessage or to BroadcastMessage, as
 * messageTarget says, and then moves on whatever came of it.
 */
#include "flowchart/send_message.h"

#include "engine/engine.h"
#include "flowchart/flowchart.h"

namespace flowchart {

void SendMessage::OnEnter() {
    Flowchart* flowchart = GetFlowchart();
    if (message.empty()) {
        Diagnostic("no message", "set message to the text a MessageReceived handler waits for");
    } else if (flowchart && messageTarget == MessageTarget::AllFlowcharts) {
        Flowchart::BroadcastMessage(flowchart->GetEngine(), message);
    } else if (flowchart) {
        flowchart->SendMessage(message);
    }
    // Reached from each branch, so an empty message or a missing flowchart does not hold up the
    // block.
    Continue();
}

std::string SendMessage::GetSummary() const { return message.empty() ? std::string("Error: No message") : message; }

void SendMessage::Validate(CommandCheck& check) const {
    if (message.empty()) check.Error("message", "SendMessage needs a message");
}

}  // namespace flowchart
