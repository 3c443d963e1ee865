// The game's say command: the runtime's story line, registered under "Say" so that every line of
// chapter content goes to the game's dialogue box. The line's steps are the runtime's.
#pragma once

#include "flowchart/say.h"

namespace game {

class SayNew : public flowchart::Say {
public:
    std::string_view TypeName() const override { return "Say"; }
};

}  // namespace game
