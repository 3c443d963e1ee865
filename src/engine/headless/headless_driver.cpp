/*
 * Drives an engine in place of a player: each action queues input events on the engine's Input or
 * calls an application hook, and most then run a frame or two so the game can react. BootEngine
 * builds the engine for both the constructor and Restart, so the transcript, the echo stream and
 * the wall clock live in the driver and outlast any one engine. Run maps script steps onto the
 * same methods a caller can use directly and stops at the first step that fails. Once the game has
 * quit, Run accepts nothing but a restart.
 */
#include "engine/headless/headless_driver.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/files.h"
#include "engine/headless/tap_points.h"
#include "engine/log.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_layout.h"

namespace engine {

std::string FormatTranscriptEntry(const TranscriptEntry& entry) {
    switch (entry.kind) {
        case TranscriptKind::Line: return entry.speaker.empty() ? entry.text : entry.speaker + ": " + entry.text;
        case TranscriptKind::Option: return "> " + entry.text;
        case TranscriptKind::Note: return "# " + entry.text;
    }
    // A kind with no case above falls back to its bare text.
    return entry.text;
}

// The engine is booted in the body because boot_ is called with dataFolder_ and clock_, which must
// both be set by then.
HeadlessDriver::HeadlessDriver(Boot boot, std::filesystem::path dataFolder, WallTime start)
    : boot_(std::move(boot)), dataFolder_(std::move(dataFolder)), clock_(std::make_shared<ManualWallClock>(start)) {
    BootEngine();
}

// Disconnects first, because the subscription holds `this`. The engine is then destroyed by hand:
// transcript_ and transcriptConnection_ are declared after engine_, so the default order would
// destroy them while the engine still lived.
HeadlessDriver::~HeadlessDriver() {
    transcriptConnection_.Disconnect();
    engine_.reset();
}

// Expects engine_ to be empty, as it is in the constructor and after the reset in Restart. Entries
// written while boot_ runs come before the subscription and are not recorded.
void HeadlessDriver::BootEngine() {
    engine_ = boot_(dataFolder_, clock_);
    // Static events are emptied with every engine, so the transcript is listened to anew.
    transcriptConnection_ = Transcript::onEntry.Subscribe([this](const TranscriptEntry& entry) {
        transcript_.push_back(entry);
        // echo_ is tested for each entry, so echoing can be switched on or off in the middle of a
        // run. The flush makes an entry appear at once, even if the run stops abruptly after it.
        if (echo_) *echo_ << FormatTranscriptEntry(entry) << "\n" << std::flush;
    });
    EventSystem::Of(*engine_);
    Frame();
}

void HeadlessDriver::Frame() { engine_->Frame(Engine::kStepSeconds); }

void HeadlessDriver::Advance(double seconds) { engine_->Advance(seconds); }

// Down and up go into separate frames. Taken in one Input::Snapshot, they would set both edge
// flags but leave pointerHeld_ false, and the game would never see the finger resting.
void HeadlessDriver::TapAt(Vec2 point) {
    auto& input = engine_->GetInput();
    input.Push(InputEvent::Pointer(InputEvent::Type::PointerDown, point));
    Frame();
    input.Push(InputEvent::Pointer(InputEvent::Type::PointerUp, point));
    Frame();
}

// Takes steps + 2 frames: one for the press, one for each move, one for the lift. With 12 frames
// and a way of -600, each move covers -50 units, and the last one has t = 1 and lands on `to`
// before the finger lifts.
void HeadlessDriver::Drag(Vec2 from, Vec2 to, int frames) {
    auto& input = engine_->GetInput();
    input.Push(InputEvent::Pointer(InputEvent::Type::PointerDown, from));
    Frame();
    // Zero or negative frames become one single jump, which also keeps the division below from
    // dividing by zero.
    const int steps = std::max(1, frames);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        input.Push(InputEvent::Pointer(InputEvent::Type::PointerMove,
                                       {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
        Frame();
    }
    input.Push(InputEvent::Pointer(InputEvent::Type::PointerUp, to));
    Frame();
}

// The point is looked up in the present state, before any frame runs. True means that a tap was
// sent, not that the control did anything with it.
bool HeadlessDriver::Tap(std::string_view nameOrLabel) {
    const auto at = TapPointFor(*engine_, nameOrLabel);
    if (at) TapAt(*at);
    return at.has_value();
}

void HeadlessDriver::TapScreen() { TapAt(StoryPoint()); }

void HeadlessDriver::HoldScreen(double seconds) {
    // Looked up once, so the finger lifts where it went down even if the controls change during
    // the hold.
    const Vec2 point = StoryPoint();
    auto& input = engine_->GetInput();
    input.Push(InputEvent::Pointer(InputEvent::Type::PointerDown, point));
    // This frame lets the press arrive before time is advanced, so a hold of 0 seconds still has a
    // down and an up in separate frames.
    Frame();
    Advance(seconds);
    input.Push(InputEvent::Pointer(InputEvent::Type::PointerUp, point));
    Frame();
}

Vec2 HeadlessDriver::StoryPoint() { return StoryTapPoint(*engine_); }

void HeadlessDriver::Back() { PressKey(Key::Back); }

void HeadlessDriver::PressKey(Key key) {
    engine_->GetInput().Push(InputEvent::KeyPress(InputEvent::Type::KeyDown, key));
    Frame();
    engine_->GetInput().Push(InputEvent::KeyPress(InputEvent::Type::KeyUp, key));
    Frame();
}

// The whole text arrives as one event in one frame, not key by key.
void HeadlessDriver::Type(std::string_view text) {
    engine_->GetInput().Push(InputEvent::Typed(std::string(text)));
    Frame();
}

// Return is one of the two keys that Input reports as the "Submit" button; the other is Space.
void HeadlessDriver::Submit() {
    engine_->GetInput().Push(InputEvent::KeyPress(InputEvent::Type::KeyDown, Key::Return));
    Frame();
    engine_->GetInput().Push(InputEvent::KeyPress(InputEvent::Type::KeyUp, Key::Return));
    Frame();
}

// Like Resume, FocusLost and FocusGained, tells the engine first and then runs one frame, so the
// next script step finds a game that has had a chance to react.
void HeadlessDriver::Pause() {
    engine_->ApplicationPause(true);
    Frame();
}
void HeadlessDriver::Resume() {
    engine_->ApplicationPause(false);
    Frame();
}
void HeadlessDriver::FocusLost() {
    engine_->ApplicationFocus(false);
    Frame();
}
void HeadlessDriver::FocusGained() {
    engine_->ApplicationFocus(true);
    Frame();
}
// Runs no frame afterwards. Run checks QuitRequested before its next step.
void HeadlessDriver::Quit() { engine_->ApplicationQuit(); }

void HeadlessDriver::EndRun() {
    if (!engine_->QuitRequested()) engine_->ApplicationQuit();
}

// The order matters: quitting comes before the disconnect, so entries written by the quit hooks
// still reach transcript_, and the old engine is gone before the new one is booted. The wall clock
// keeps any offset given by MoveClock.
void HeadlessDriver::Restart() {
    engine_->ApplicationQuit();
    transcriptConnection_.Disconnect();
    engine_.reset();
    BootEngine();
}

// Runs no frame, so the game can act on the new time only when a later step runs one.
void HeadlessDriver::MoveClock(std::chrono::seconds by) { clock_->Advance(by); }

// The engine:: prefix is needed here and in IsShown: without it the member would hide the free
// function of the same name and call itself.
std::vector<std::string> HeadlessDriver::VisibleTexts() { return engine::VisibleTexts(*engine_); }

// Matches a case-sensitive part of one text; words split over two texts do not match.
bool HeadlessDriver::TextVisible(std::string_view part) {
    auto texts = VisibleTexts();
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

bool HeadlessDriver::IsShown(std::string_view objectName) { return engine::IsShown(*engine_, objectName); }

namespace {
// With 1.5 s after each tap, 150 taps give the story at least 225 s of game time to reach the
// target.
constexpr int kTapUntilMostTaps = 150;
}  // namespace

HeadlessDriver::ScriptResult HeadlessDriver::Run(const PlayScript& script, std::ostream& out) {
    if (!script.errors.empty()) return {false, 0, fmt::format("the script cannot be read:\n  {}", fmt::join(script.errors, "\n  "))};
    // A lambda, so the visible texts are gathered only when a failure message needs them, and as
    // they are at that moment.
    auto visible = [this] { return fmt::format("[{}]", fmt::join(VisibleTexts(), " | ")); };
    for (const auto& step : script.steps) {
        auto fail = [&](std::string message) { return ScriptResult{false, step.line, std::move(message)}; };
        const std::string& arg = step.argument;
        // Checked before each step, since the game may also quit by itself during a tap or an
        // advance. Expectations are refused too.
        if (engine_->QuitRequested() && step.verb != StepVerb::Restart)
            return fail(fmt::format("line {}: the game has quit; only 'restart' can follow", step.line));
        switch (step.verb) {
            case StepVerb::Advance: Advance(step.seconds); break;
            case StepVerb::Tap:
                // The condition performs the tap. When it fails no input was sent, so the message
                // lists the same screen that was searched.
                if (!Tap(arg))
                    return fail(fmt::format("line {}: no shown button named or labelled '{}' can be tapped; visible: {}",
                                            step.line, arg, visible()));
                break;
            case StepVerb::TapScreen: TapScreen(); break;
            case StepVerb::Hold: HoldScreen(step.seconds); break;
            case StepVerb::Back: Back(); break;
            case StepVerb::Type: Type(arg); break;
            case StepVerb::Submit: Submit(); break;
            case StepVerb::Pause: Pause(); break;
            case StepVerb::Resume: Resume(); break;
            case StepVerb::FocusLost: FocusLost(); break;
            case StepVerb::FocusGained: FocusGained(); break;
            case StepVerb::Quit: Quit(); break;
            case StepVerb::Restart: Restart(); break;
            case StepVerb::Clock: {
                std::chrono::seconds by{};
                if (!ParseClockOffset(arg, by))
                    return fail(fmt::format("line {}: 'clock' needs an offset like +2h, -1d, +30m or +45s, got '{}'",
                                            step.line, arg));
                MoveClock(by);
                break;
            }
            case StepVerb::ExpectText:
                if (!TextVisible(arg))
                    return fail(fmt::format("line {}: expected a visible text containing '{}'; visible: {}", step.line,
                                            arg, visible()));
                break;
            case StepVerb::ExpectNoText:
                if (TextVisible(arg))
                    return fail(fmt::format("line {}: expected no visible text containing '{}'; visible: {}", step.line,
                                            arg, visible()));
                break;
            case StepVerb::ExpectShown:
                if (!IsShown(arg)) return fail(fmt::format("line {}: expected '{}' to be shown", step.line, arg));
                break;
            case StepVerb::ExpectHidden:
                if (IsShown(arg)) return fail(fmt::format("line {}: expected '{}' to be hidden", step.line, arg));
                break;
            case StepVerb::ExpectScene: {
                auto name = engine_->Scenes().ActiveSceneName();
                if (name != arg)
                    return fail(fmt::format("line {}: expected scene '{}', the active scene is '{}'", step.line, arg,
                                            name));
                break;
            }
            case StepVerb::ExpectFile:
                // An argument with ".." anywhere in it fails like a missing file, even a plain
                // name such as "save..bak".
                if (arg.find("..") != std::string::npos || !std::filesystem::exists(dataFolder_ / arg))
                    return fail(fmt::format("line {}: expected the file '{}' in the data folder", step.line, arg));
                break;
            case StepVerb::Print:
                for (const auto& t : VisibleTexts()) out << "  | " << t << "\n";
                break;
            case StepVerb::Snapshot: {
                // Without a hook the step counts as passed, so one script runs with or without a
                // renderer.
                if (!snapshot_) break;
                std::string error;
                if (!snapshot_(arg, error))
                    return fail(fmt::format("line {}: snapshot '{}' failed: {}", step.line, arg, error));
                break;
            }
            case StepVerb::Swipe:
            case StepVerb::Drag: {
                // From the middle of the screen, leaning away from the way the finger goes.
                const Vec2 from{kCanvasWidth / 2 - static_cast<float>(step.dx) / 2,
                                kCanvasHeight / 2 - static_cast<float>(step.dy) / 2};
                // On a canvas 1080 wide, "swipe left" has dx -600: it starts at x = 540 + 300 =
                // 840 and ends at 240, so the way is centred on the middle.
                Drag(from, {from.x + static_cast<float>(step.dx), from.y + static_cast<float>(step.dy)});
                break;
            }
            case StepVerb::TapUntil: {
                // A reader tapping through lines: a tap while a line is written finishes it.
                const auto shown = [&] { return TextVisible(arg) || IsShown(arg); };
                // The target is tested before each tap, so nothing is tapped when it already
                // shows, and tapping stops as soon as it appears.
                for (int taps = 0; taps < kTapUntilMostTaps && !shown(); ++taps) {
                    TapScreen();
                    Advance(1.5);
                }
                // Tested again because the loop also ends when the taps run out, and the last tap
                // may have brought the target up.
                if (!shown())
                    return fail(fmt::format("line {}: tapped {} times and '{}' never showed; visible: {}", step.line,
                                            kTapUntilMostTaps, arg, visible()));
                break;
            }
            case StepVerb::WaitText: {
                double waited = 0;
                // Looks before advancing, so a text that is already there costs no game time.
                // Steps of 0.1 s give about 300 looks before it gives up.
                while (!TextVisible(arg) && waited < 30) {
                    Advance(0.1);
                    waited += 0.1;
                }
                if (!TextVisible(arg))
                    return fail(fmt::format("line {}: waited 30 s for a visible text containing '{}'; visible: {}",
                                            step.line, arg, visible()));
                break;
            }
        }
    }
    return {};
}

}  // namespace engine
