// Lines the player types, read as commands: numbers, Enter, back, typing (kept as typed), waits,
// quit, and what is refused.
#include "app/text/player_command.h"

#include <gtest/gtest.h>

namespace app::text {
namespace {

// One line as typed and every field the parser should give back for it. Fields a row leaves out
// stay at 0, "" and 0, so the row also checks that the command sets nothing it does not use.
struct CommandCase {
    const char* line;
    CommandKind kind;
    int number = 0;
    const char* text = "";
    double seconds = 0;
};

// Blanks around a command are dropped, but typed text loses only the one space after the t: "t
// two spaces " gives " two spaces ". A refused line comes back whole as the text, and a number too
// big for an int, such as 99999999999999, is refused, not cut down.
const CommandCase kCases[] = {
    {"", CommandKind::TapScreen},
    {"   \r", CommandKind::TapScreen},
    {"2", CommandKind::Choice, 2},
    {" 12 ", CommandKind::Choice, 12},
    {"b", CommandKind::Back},
    {"q\r", CommandKind::Quit},
    {"?", CommandKind::Help},
    {"t Ava Stone", CommandKind::Type, 0, "Ava Stone"},
    {"t  two spaces ", CommandKind::Type, 0, " two spaces "},
    {"w 2.5", CommandKind::Wait, 0, "", 2.5},
    {" hold ", CommandKind::Hold},
    {"0", CommandKind::Unknown, 0, "0"},
    {"-1", CommandKind::Unknown, 0, "-1"},
    {"2x", CommandKind::Unknown, 0, "2x"},
    {"99999999999999", CommandKind::Unknown, 0, "99999999999999"},
    {"t", CommandKind::Unknown, 0, "t"},
    {"w soon", CommandKind::Unknown, 0, "w soon"},
    {"w -3", CommandKind::Unknown, 0, "w -3"},
    {"w nan", CommandKind::Unknown, 0, "w nan"},
    {"back", CommandKind::Unknown, 0, "back"},
    {"h", CommandKind::Choice, 0, "h"},  // a lettered choice: the HUD's home
    {" s ", CommandKind::Choice, 0, "s"},
    {"help", CommandKind::Help},
    {" history ", CommandKind::History},
    {"H", CommandKind::Unknown, 0, "H"},
};

TEST(PlayerCommand, ReadsEachLineAsOneCommand) {
    for (const CommandCase& c : kCases) {
        const PlayerCommand got = ParsePlayerCommand(c.line);
        // The line is quoted in each message because some cases differ only in blanks.
        EXPECT_EQ(got.kind, c.kind) << '"' << c.line << '"';
        EXPECT_EQ(got.number, c.number) << '"' << c.line << '"';
        EXPECT_EQ(got.text, c.text) << '"' << c.line << '"';
        EXPECT_DOUBLE_EQ(got.seconds, c.seconds) << '"' << c.line << '"';
    }
}

}  // namespace
}  // namespace app::text
