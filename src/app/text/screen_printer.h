// Writes screens to the terminal, only when what is shown changed: redrawn in place with ANSI
// codes on a terminal, or appended as plain blocks (a pipe, a log, a script run). Owns no game.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/text/screen_text.h"

namespace app::text {

class ScreenPrinter {
public:
    /// `redraw`: the output is a terminal that understands ANSI codes; each screen replaces the
    /// last one there, with the notices and the command reminder under it.
    ScreenPrinter(std::ostream& out, bool redraw) : out_(out), redraw_(redraw) {}

    bool Redraws() const { return redraw_; }
    /// Prints the screen unless it reads the same as the one printed last. True if it printed.
    bool Show(const ScreenText& screen);
    /// Lines for a screen reader, each printed once as it is, below everything before.
    void Say(const std::vector<std::string>& lines);
    /// A message for the player ("There is no choice 7", a link). Plain output prints it at once;
    /// a redrawn terminal keeps it under the screen until the next input.
    void Notice(const std::string& message);
    /// The line a script played, after the screen it answered ("> 2").
    void Echo(const std::string& input);
    /// An input was taken: a redrawn terminal drops its notices at the next screen.
    void InputTaken();
    /// The end of the run: the cursor is left on a fresh line below everything.
    void Finish();

private:
    void Redraw();

    std::ostream& out_;
    bool redraw_;
    bool printedAny_ = false;
    bool dirty_ = false;                // redrawn terminal: redraw even if the screen is the same
    std::string shown_;                 // the screen last printed
    std::vector<std::string> notices_;  // redrawn terminal: the notices under the screen
};

/// The text with control characters (escape codes included) replaced, so that nothing a game text
/// holds can steer the terminal; newlines are kept.
std::string Printable(const std::string& text);

}  // namespace app::text
