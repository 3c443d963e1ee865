/*
 * Reads a play script in one pass, line by line, into steps for the headless driver. The kVerbs
 * table decides which words are steps and whether they need an argument; numbers and directions
 * are then converted, so the driver gets ready values. A bad line adds an error and no step, and
 * reading goes on, so one pass reports the problems of the whole script. The offset of "clock" is
 * kept as text here and is read only when the step runs.
 */
#include "engine/headless/play_script.h"

#include <charconv>
#include <utility>

#include <fmt/format.h>

namespace engine {
namespace {

// needsArgument set to false does not forbid an argument: "hold 2" relies on that, and verbs that
// take none simply carry the extra text along.
struct VerbSpec {
    std::string_view name;
    StepVerb verb;
    bool needsArgument;
};

// A verb missing from this table is an unknown step to the parser and "?" to VerbName. A new one
// also needs a case in HeadlessDriver::Run, or its step passes without doing anything.
constexpr VerbSpec kVerbs[] = {
    {"advance", StepVerb::Advance, true},        {"tap", StepVerb::Tap, true},
    {"tap-screen", StepVerb::TapScreen, false},  {"back", StepVerb::Back, false},
    {"type", StepVerb::Type, true},              {"submit", StepVerb::Submit, false},
    {"pause", StepVerb::Pause, false},           {"resume", StepVerb::Resume, false},
    {"focus-lost", StepVerb::FocusLost, false},  {"focus-gained", StepVerb::FocusGained, false},
    {"quit", StepVerb::Quit, false},             {"restart", StepVerb::Restart, false},
    {"clock", StepVerb::Clock, true},            {"expect-text", StepVerb::ExpectText, true},
    {"expect-no-text", StepVerb::ExpectNoText, true}, {"expect-shown", StepVerb::ExpectShown, true},
    {"expect-hidden", StepVerb::ExpectHidden, true},  {"expect-scene", StepVerb::ExpectScene, true},
    {"expect-file", StepVerb::ExpectFile, true}, {"print", StepVerb::Print, false},
    {"wait-text", StepVerb::WaitText, true},     {"snapshot", StepVerb::Snapshot, true},
    {"tap-until", StepVerb::TapUntil, true},
    {"swipe", StepVerb::Swipe, true},             {"drag", StepVerb::Drag, true},
    {"hold", StepVerb::Hold, false},
};

// A press held this long when a hold names no time: long enough for tap-and-hold.
constexpr double kDefaultHoldSeconds = 1;

// Dropping '\r' lets scripts with Windows line ends read the same. The result is a view into the
// caller's text, not a copy.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A swipe's way across the 1080-unit-wide screen.
constexpr double kSwipeDistance = 600;

// The plus sign is removed because std::from_chars does not accept one. The whole text must be a
// number: "12px" fails, though value may already hold 12 by then, so callers must drop it on
// false.
bool ReadNumber(std::string_view text, double& value) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

// "-200 50" gives dx -200 and dy 50, while "300" leaves dy at 0. "300 10 5" fails because "10 5"
// is not one number.
bool ReadDrag(std::string_view argument, PlayStep& step) {
    const auto space = argument.find(' ');
    if (!ReadNumber(argument.substr(0, space), step.dx)) return false;
    if (space == std::string_view::npos) return true;
    return ReadNumber(Trim(argument.substr(space + 1)), step.dy);
}

}  // namespace

std::string_view VerbName(StepVerb verb) {
    for (const auto& v : kVerbs)
        if (v.verb == verb) return v.name;
    return "?";
}

// Blank lines and comments count towards lineNo, so the numbers in messages match the script as an
// editor shows it.
PlayScript ParsePlayScript(std::string_view text) {
    PlayScript script;
    int lineNo = 0;
    while (!text.empty()) {
        auto nl = text.find('\n');
        auto raw = text.substr(0, nl);
        // The last line may lack a line break: the rest becomes empty and the loop ends after it.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        auto line = Trim(raw);
        // '#' marks a comment only at the start of a line; "tap #1" keeps it as part of the
        // argument.
        if (line.empty() || line.front() == '#') continue;
        auto space = line.find(' ');
        auto word = line.substr(0, space);
        // Only the outer blanks go; spaces within the argument stay, so labels of several words
        // work.
        auto argument = space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space + 1));
        const VerbSpec* spec = nullptr;
        for (const auto& v : kVerbs)
            if (v.name == word) spec = &v;
        if (!spec) {
            script.errors.push_back(fmt::format("line {}: unknown step '{}'", lineNo, word));
            continue;
        }
        if (spec->needsArgument && argument.empty()) {
            script.errors.push_back(fmt::format("line {}: '{}' needs an argument", lineNo, word));
            continue;
        }
        // The argument is copied into a string, so the steps do not depend on the script text
        // staying alive.
        PlayStep step{lineNo, spec->verb, std::string(argument), 0};
        if (spec->verb == StepVerb::Advance) {
            double seconds = 0;
            auto [p, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), seconds);
            // Comparing p with the end refuses trailing characters: "2.5s" stops at the 's'. Zero
            // is allowed.
            if (ec != std::errc() || p != argument.data() + argument.size() || seconds < 0) {
                script.errors.push_back(fmt::format("line {}: 'advance' needs a number of seconds, got '{}'", lineNo,
                                                    argument));
                continue;
            }
            step.seconds = seconds;
        }
        if (spec->verb == StepVerb::Hold) {
            // Set first, so an empty argument skips the reading and keeps the default.
            step.seconds = kDefaultHoldSeconds;
            if (!argument.empty() && (!ReadNumber(argument, step.seconds) || step.seconds < 0)) {
                script.errors.push_back(
                    fmt::format("line {}: 'hold' takes a number of seconds to keep the finger down, got '{}'", lineNo,
                                argument));
                continue;
            }
        }
        if (spec->verb == StepVerb::Swipe) {
            if (argument != "left" && argument != "right") {
                script.errors.push_back(fmt::format("line {}: 'swipe' goes left or right, got '{}'", lineNo, argument));
                continue;
            }
            // Left is negative: the finger travels towards smaller x.
            step.dx = argument == "left" ? -kSwipeDistance : kSwipeDistance;
        }
        // ReadDrag writes straight into step; one that is half filled is dropped by the continue.
        if (spec->verb == StepVerb::Drag && !ReadDrag(argument, step)) {
            script.errors.push_back(fmt::format("line {}: 'drag' needs a distance DX [DY] in canvas units, got '{}'",
                                                lineNo, argument));
            continue;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

}  // namespace engine
