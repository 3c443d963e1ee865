/*
 * Tries the forms of a command in a fixed order and returns at the first that fits: the empty
 * line, the whole-word commands, the "t" and "w" forms with an argument, a single letter, then a
 * number. What fits none of them comes back through Unknown with its text. No state is kept
 * between lines, and whether a choice exists is not checked here.
 */
#include "app/text/player_command.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace app::text {
namespace {

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

PlayerCommand Unknown(std::string_view line) {
    PlayerCommand c;
    c.text = std::string(line);
    return c;
}

}  // namespace

PlayerCommand ParsePlayerCommand(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a script written on Windows
    const std::string_view word = Trim(line);
    PlayerCommand command;
    if (word.empty()) {
        command.kind = CommandKind::TapScreen;
        return command;
    }
    if (word == "b") {
        command.kind = CommandKind::Back;
        return command;
    }
    if (word == "history") {
        command.kind = CommandKind::History;
        return command;
    }
    if (word == "hold") {
        command.kind = CommandKind::Hold;
        return command;
    }
    if (word == "q") {
        command.kind = CommandKind::Quit;
        return command;
    }
    if (word == "?" || word == "help") {
        command.kind = CommandKind::Help;
        return command;
    }
    // "t Ava Stone" types "Ava Stone"; the first space after the t only separates.
    const std::string_view lead = line.substr(line.find_first_not_of(" \t"));
    // Tested on `lead`, which keeps its trailing spaces, not on the trimmed `word`. "t " types an
    // empty text; a bare "t" ends as Unknown.
    if (lead.size() >= 2 && lead[0] == 't' && (lead[1] == ' ' || lead[1] == '\t')) {
        command.kind = CommandKind::Type;
        command.text = std::string(lead.substr(2));
        return command;
    }
    if (word.size() >= 2 && word[0] == 'w' && (word[1] == ' ' || word[1] == '\t')) {
        const std::string_view amount = Trim(word.substr(2));
        double seconds = 0;
        const auto [end, error] = std::from_chars(amount.data(), amount.data() + amount.size(), seconds);
        // from_chars stops at the first character it can't use, so the `end` test refuses "5s". It
        // also reads "inf" and "nan", hence isfinite.
        if (error != std::errc() || end != amount.data() + amount.size() || !std::isfinite(seconds) || seconds < 0 ||
            seconds > 24 * 3600)
            return Unknown(line);
        command.kind = CommandKind::Wait;
        command.seconds = seconds;
        return command;
    }
    // A single letter names a lettered choice (the HUD's buttons).
    if (word.size() == 1 && word[0] >= 'a' && word[0] <= 'z' && !std::strchr(kCommandLetters, word[0])) {
        command.kind = CommandKind::Choice;
        command.text = std::string(word);
        return command;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // "0", "-1", "2x" and a number too big for int all fall through to Unknown; "07" is choice 7.
    if (error == std::errc() && end == word.data() + word.size() && number > 0) {
        command.kind = CommandKind::Choice;
        command.number = number;
        return command;
    }
    return Unknown(line);
}

}  // namespace app::text
