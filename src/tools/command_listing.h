// Owns `storyctl commands`: the command and event-handler types a chapter file may name, each
// with its fields, their kinds and defaults, read from the game's registry so it never drifts.
#pragma once

#include <string>

#include "flowchart/command_registry.h"

namespace storyctl {

/// Every command type, then every event-handler type, each with its fields. A field holding
/// records (a menu's options) lists the records' own fields below it.
std::string ListCommandTypes(const flowchart::CommandRegistry& registry);

/// The one type named `typeName` (a command or an event handler) with its fields; empty when
/// the registry has no such type.
std::string ListCommandType(const flowchart::CommandRegistry& registry, const std::string& typeName);

}  // namespace storyctl
