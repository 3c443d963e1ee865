// Play scripts: one step a line ("advance 2.5", "tap PLAY", "expect-text Chapter 1 of"), read into
// steps that the headless driver performs. Blank lines and lines starting with '#' are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class StepVerb {
    Advance,        // advance SECONDS
    Tap,            // tap NAME-OR-LABEL
    TapScreen,      // tap-screen
    Back,           // back
    Type,           // type TEXT
    Submit,         // submit
    Pause,          // pause
    Resume,         // resume
    FocusLost,      // focus-lost
    FocusGained,    // focus-gained
    Quit,           // quit
    Restart,        // restart
    Clock,          // clock +2h | -1d | +90s
    ExpectText,     // expect-text TEXT (a visible text contains it)
    ExpectNoText,   // expect-no-text TEXT
    ExpectShown,    // expect-shown OBJECT
    ExpectHidden,   // expect-hidden OBJECT
    ExpectScene,    // expect-scene NAME
    ExpectFile,     // expect-file RELATIVE-PATH (in the data folder)
    Print,          // print: prints the visible texts
    WaitText,       // wait-text TEXT [max 30 s]: advances until a visible text contains it
    Snapshot,       // snapshot NAME: a front end that draws saves a picture of the screen as NAME
    TapUntil,       // tap-until TEXT-OR-NAME: taps the screen on, 1.5 s apart, until it shows [max 150 taps]
    Swipe,          // swipe left | right: a finger across the middle of the screen (left shows what is right)
    Drag,           // drag DX [DY]: a finger from the middle of the screen, moved by DX and DY canvas units
    Hold,           // hold [SECONDS]: a finger down on the story for SECONDS (1 by default), then lifted
};

struct PlayStep {
    int line = 0;
    StepVerb verb = StepVerb::Advance;
    std::string argument;
    double seconds = 0;  // for advance and hold
    double dx = 0, dy = 0;  // for swipe and drag: the finger's way, in canvas units
};

struct PlayScript {
    std::vector<PlayStep> steps;
    std::vector<std::string> errors;  // "line N: problem"
};

PlayScript ParsePlayScript(std::string_view text);
std::string_view VerbName(StepVerb verb);

}  // namespace engine
