// What a screen reader is given to say, screen after screen: each new line once, in reading order;
// the actions that can be taken as one numbered list whenever they change; the player's gems and
// keys whenever they change. It reads screens already read and never redraws or repeats.
#pragma once

#include <string>
#include <vector>

#include "app/text/screen_text.h"

namespace app::text {

/// The player's balances as the game holds them; -1 where there is no game to ask.
struct Balances {
    int gems = -1;
    int keys = -1;
    bool operator==(const Balances&) const = default;
};

class ReaderAnnouncer {
public:
    /// The lines to print for `screen`, in the order they are to be read; empty when nothing a
    /// reader has not heard is on it.
    std::vector<std::string> Announce(const ScreenText& screen, Balances balances);

private:
    std::vector<std::string> heard_;  // the text rows of the screen announced last
    std::string actions_;             // the numbered actions announced last
    // The chapter HUD slides in and out as the player reads: its caption and its lettered
    // buttons are said when they are new, not each time it comes back.
    std::vector<std::string> hudSaid_;
    std::string hudActions_;
    Balances balances_;
};

/// "Choice: 1 Open it right away; 2 Look closer, costs 5 gems, you have 20" for the story's
/// options, "Actions: 1 Settings; 2 Lumenfall ..." for any other screen's controls, "Menu: c
/// Customise; s Settings; h Home" for the chapter HUD's lettered buttons.
std::string ActionList(const std::vector<Choice>& choices, int gems);

}  // namespace app::text
