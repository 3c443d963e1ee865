// The game's save-point-loaded handler: with no keys it answers every save point; otherwise a
// key matches ignoring letter case.
#pragma once

#include <string_view>

#include "flowchart/event_handler.h"

namespace game {

class SavePointLoadedNew : public flowchart::SavePointLoaded {
public:
    // Registered under the runtime's own type name, so every "SavePointLoaded" in content is this one.
    std::string_view TypeName() const override { return "SavePointLoaded"; }
    bool Matches(std::string_view savePointKey) const override;
};

}  // namespace game
