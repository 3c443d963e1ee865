// What the story shows, as entries for transcripts: each new dialogue line with its speaker, and
// each option offered. The story runtime raises them; the headless driver and tools print them.
#pragma once

#include <string>

#include "engine/event.h"

namespace engine {

enum class TranscriptKind { Line, Option, Note };

struct TranscriptEntry {
    TranscriptKind kind = TranscriptKind::Line;
    std::string speaker;  // lines only; empty for narration
    std::string text;     // plain text, tags removed
};

struct Transcript {
    /// Raised by the say and menu dialogues when a line starts or an option is offered.
    static inline StaticEvent<const TranscriptEntry&> onEntry;
    /// Raised by the menu dialogue and the picture menu when the player takes an option, with the
    /// option's text as it was offered, once the choice is committed (paid for, if premium).
    static inline StaticEvent<const std::string&> onOptionChosen;
};

}  // namespace engine
