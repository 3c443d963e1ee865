// Plays the game in a terminal: boots it on a data folder, steps it at 60 Hz on the wall clock
// (or, for a script on standard input, on a fast clock that lets each screen settle before the
// next line is played), prints each screen as text and turns input lines into taps and keys.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "content/content_records.h"

namespace app::text {

enum class Pace {
    Auto,    // Live when the input is a terminal, Script otherwise
    Live,    // 60 frames a second on the wall clock; input is taken whenever it comes
    Script,  // frames as fast as they run; each line waits until the screen has settled
};

struct TextOptions {
    std::filesystem::path dataFolder;  // empty: the platform's per-user data folder
    game::ContentPaths content;
    Pace pace = Pace::Auto;
    /// Redraw screens in place with ANSI codes; empty: when the output is a terminal (not "dumb").
    std::optional<bool> redraw;
    /// For a screen reader: never redraw; say each new line, the numbered actions and the
    /// balances once, as they change, instead of whole screens.
    bool screenReader = false;
    /// Script: a screen that reads the same for this long (game time) is ready for the next line.
    double settleSeconds = 2.5;
    /// Script: the longest wait for a screen to settle before the next line is played anyway.
    double maxSettleSeconds = 30;
};

/// Plays until "q", the end of input, the game quitting, or SIGINT, SIGTERM or SIGHUP; on the way
/// out the game gets its quit hooks, so it saves as it does when a phone app is closed. Reads
/// lines from `inputFd` and writes screens to `out`. Returns the exit code (0).
int RunText(const TextOptions& options, int inputFd, std::ostream& out);

}  // namespace app::text
