// Reads one line the player typed into the terminal as one thing to do in the game: a number (or a
// letter, for the chapter HUD's buttons) taps that choice, an empty line taps the screen, "b" is
// the back key, "t <text>" types, "q" quits.
#pragma once

#include <string>
#include <string_view>

namespace app::text {

enum class CommandKind {
    Choice,     // tap the choice `number`, or the lettered one `text` (a single letter)
    TapScreen,  // tap where no control is: advances the dialogue
    Hold,       // press there and hold a moment: the line being written shows whole
    Back,       // the device back key
    History,    // the chapter's lines so far, as the window's H key opens them
    Type,       // type `text` into the focused field
    Wait,       // let `seconds` of game time pass (scripts)
    Quit,       // leave the game; it saves as it does on quit
    Help,
    Unknown,    // anything else: `text` holds the line, for the message
};

struct PlayerCommand {
    CommandKind kind = CommandKind::Unknown;
    int number = 0;
    std::string text;
    double seconds = 0;
};

/// One input line, without its line ending. Spaces around a command are ignored, except in the
/// text after "t ", which is typed as it is.
PlayerCommand ParsePlayerCommand(std::string_view line);

/// The one-line reminder of the commands, shown at start and on "?" (scripts may also wait with
/// "w <seconds>").
inline constexpr const char* kCommandHelp =
    "number or letter: choose   Enter: tap the screen   hold: tap and hold   b: back   t <text>: type   history   "
    "q: quit";

/// Letters a choice never gets: they are commands of their own, or start one.
inline constexpr const char* kCommandLetters = "bqtw";

}  // namespace app::text
