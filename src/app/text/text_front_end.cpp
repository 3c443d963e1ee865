#include "app/text/text_front_end.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "app/text/line_reader.h"
#include "app/text/player_command.h"
#include "app/text/reader_announcer.h"
#include "app/text/screen_printer.h"
#include "app/text/screen_text.h"
#include "app/text/terminal_device.h"
#include "content/game_boot.h"
#include "core/game_manager.h"
#include "engine/boot.h"
#include "engine/clock.h"
#include "engine/headless/headless_driver.h"
#include "engine/log.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"

namespace app::text {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kHoldSeconds = 1.0;  // a finger held on the story for tap-and-hold
constexpr double kPlainStillSeconds = 0.3;

volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void OnStopSignal(int signal) { gStopSignal = signal; }

// Ctrl-C, a closed ssh session and a system shutdown all end the run through the quit hooks, so
// the game saves; a reader that went away (a closed pipe) must not end it before that.
class StopSignals {
public:
    StopSignals() {
        gStopSignal = 0;
        struct sigaction stop {};
        stop.sa_handler = OnStopSignal;
        sigemptyset(&stop.sa_mask);
        stop.sa_flags = 0;  // no restart: a blocking read returns so the loop can see the signal
        for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &stop, &old_[i]);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &oldPipe_);
    }
    ~StopSignals() {
        for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &old_[i], nullptr);
        sigaction(SIGPIPE, &oldPipe_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    bool Stopped() const { return gStopSignal != 0; }

private:
    static constexpr int kSignals[3] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction old_[3] {};
    struct sigaction oldPipe_ {};
};

// What must stay the same for a screen to count as settled: every drawn item, placed to a few
// canvas units, with digits left out so that a ticking countdown does not keep a screen busy.
std::string SettleKey(engine::Engine& engine) {
    std::string key;
    for (const engine::DrawItem& item : engine::BuildDrawList(engine).items) {
        key += fmt::format("{}|{}|{}|{}|{}|{}|{}|", static_cast<int>(item.kind), item.sprite,
                           std::lround(item.rect.x / 8), std::lround(item.rect.y / 8), std::lround(item.rect.width / 8),
                           std::lround(item.rect.height / 8), std::lround(item.color.a * 20));
        if (item.fill.filled) key += fmt::format("f{}|", std::lround(item.fill.amount * 50));
        for (char c : item.text) key += (c >= '0' && c <= '9') ? '#' : c;
        key += '\n';
    }
    return key;
}

bool IsTerminal(int fd) { return ::isatty(fd) == 1; }

bool OutputUnderstandsAnsi() {
    const char* term = std::getenv("TERM");
    return IsTerminal(STDOUT_FILENO) && term && *term && std::strcmp(term, "dumb") != 0;
}

class TextSession {
public:
    TextSession(const TextOptions& options, bool script, bool redraw, std::ostream& out)
        : options_(options), script_(script), printer_(out, redraw) {
        auto device = std::make_shared<TerminalDevice>(
            [this](const std::string& url) { printer_.Notice("The game opens a link: " + url); });
        const game::ContentPaths content = options.content;
        auto boot = [content, device](const std::filesystem::path& folder, std::shared_ptr<engine::WallClock> clock) {
            engine::BootOptions boot;
            boot.dataFolder = folder;
            boot.wallClock = std::move(clock);
            boot.device = device;
            return game::BootGame(std::move(boot), content);
        };
        start_ = std::chrono::system_clock::now();
        driver_ = std::make_unique<engine::HeadlessDriver>(boot, options.dataFolder, start_);
    }

    void RunScript(LineReader& input, const StopSignals& signals) {
        while (!Over(signals)) {
            Settle(signals);
            Present();
            if (Over(signals)) break;
            std::optional<std::string> line = input.Next(-1);
            if (!line) {
                if (input.Ended()) break;
                continue;  // a signal woke the read; the loop looks at it
            }
            printer_.Echo(*line);
            if (!Apply(ParsePlayerCommand(*line))) break;
        }
        if (!Over(signals)) {
            Settle(signals);
            Present();
        }
    }

    void RunLive(LineReader& input, const StopSignals& signals) {
        engine::RealFrameClock clock;
        if (!printer_.Redraws()) printer_.Notice(kCommandHelp);  // a redrawn screen keeps it in its footer
        while (!Over(signals)) {
            const auto frameStart = std::chrono::steady_clock::now();
            while (std::optional<std::string> line = input.Next(0)) {
                printer_.InputTaken();
                if (!Apply(ParsePlayerCommand(*line))) return;
            }
            if (input.Ended()) return;  // Ctrl-D, or the terminal went away
            driver_->Clock().Set(std::chrono::system_clock::now());
            Engine().Frame(clock.Tick());
            PresentLive();
            const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
            const int waitMs = static_cast<int>((kFrameSeconds - spent) * 1000);
            if (waitMs > 0) input.Wait(waitMs);  // woken early by input, which the next frame takes
        }
    }

    /// The game's quit hooks run (it saves), then the engine goes.
    void Quit() {
        if (!quit_) {
            quit_ = true;
            Engine().ApplicationQuit();
        }
        printer_.Finish();
    }

private:
    engine::Engine& Engine() { return driver_->GetEngine(); }

    bool Over(const StopSignals& signals) { return quit_ || signals.Stopped() || Engine().QuitRequested(); }

    // One frame on the script's clock, whose wall time follows the game's time.
    void Step() {
        Engine().Frame(kFrameSeconds);
        FollowGameTime();
        if (script_ && options_.screenReader) SayWhenStill();
    }
    // A listener hears the story go on between the script's lines too (auto-advance, a wait): a
    // screen that stands still a moment is read as live output reads it, and only what is new is said.
    void SayWhenStill() {
        std::string key = SettleKey(Engine());
        if (key != stillKey_) {
            stillKey_ = std::move(key);
            stillFor_ = 0;
            stillSaid_ = false;
            return;
        }
        stillFor_ += kFrameSeconds;
        if (stillSaid_ || stillFor_ < kPlainStillSeconds) return;
        stillSaid_ = true;
        Present();
    }
    void FollowGameTime() {
        if (!script_) return;
        const auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(Engine().GetTime().time));
        driver_->Clock().Set(start_ + elapsed);
    }

    void Settle(const StopSignals& signals) {
        std::string key = SettleKey(Engine());
        double still = 0, waited = 0;
        while (still < options_.settleSeconds && waited < options_.maxSettleSeconds && !Over(signals)) {
            Step();
            waited += kFrameSeconds;
            std::string now = SettleKey(Engine());
            if (now == key) {
                still += kFrameSeconds;
            } else {
                still = 0;
                key = std::move(now);
            }
        }
        if (still < options_.settleSeconds && !Over(signals))
            engine::log::Info(fmt::format("story_text: the screen kept changing for {} s; the script goes on",
                                          options_.maxSettleSeconds));
    }

    void Present() {
        screen_ = ReadScreen(Engine());
        Show();
    }

    // The screen just read, whole, or as what a screen reader has not said yet.
    void Show() {
        if (!options_.screenReader) {
            printer_.Show(screen_);
            return;
        }
        Balances balances;
        if (const game::GameManager* manager = game::GameManager::GameManager_()) {
            balances.gems = manager->Gems();
            balances.keys = manager->Keys();
        }
        printer_.Say(announcer_.Announce(screen_, balances));
    }

    // A redrawn terminal follows every change (the writer's letters appear as they come); plain
    // output gets a screen once it has stood still a moment, so a line is printed once, whole.
    void PresentLive() {
        if (printer_.Redraws()) {
            Present();
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        ScreenText screen = ReadScreen(Engine());
        std::string text = screen.Render();
        if (text != pendingText_) {
            pendingText_ = std::move(text);
            pendingSince_ = now;
            return;
        }
        if (std::chrono::duration<double>(now - pendingSince_).count() < kPlainStillSeconds) return;
        screen_ = std::move(screen);
        Show();
    }

    // Does what the line asks; false when the player leaves.
    bool Apply(const PlayerCommand& command) {
        switch (command.kind) {
            case CommandKind::Choice: {
                const std::string key = command.text.empty() ? std::to_string(command.number) : command.text;
                const Choice* found = screen_.Find(key);
                if (!found) {
                    const int numbered = static_cast<int>(std::count_if(
                        screen_.choices.begin(), screen_.choices.end(),
                        [](const Choice& c) { return !c.key.empty() && std::isdigit(static_cast<unsigned char>(c.key[0])); }));
                    printer_.Notice(screen_.choices.empty() ? fmt::format("There is nothing to choose now ({}).", key)
                                    : numbered > 0 ? fmt::format("There is no choice {}: choose 1 to {}.", key, numbered)
                                                   : fmt::format("There is no choice {}.", key));
                    break;
                }
                const Choice& choice = *found;
                engine::Vec2 at;
                if (!choice.control || !TapPointOf(Engine(), *choice.control.Get(), at)) {
                    printer_.Notice(fmt::format("\"{}\" cannot be tapped any more.", choice.label));
                    break;
                }
                driver_->TapAt(at);
                break;
            }
            case CommandKind::TapScreen: driver_->TapScreen(); break;
            // Held as long as a finger that means it: past the box's moment for tap-and-hold.
            case CommandKind::Hold: driver_->HoldScreen(kHoldSeconds); break;
            case CommandKind::Back: driver_->Back(); break;
            case CommandKind::History: driver_->PressKey(engine::Key::H); break;
            case CommandKind::Type:
                if (!engine::EventSystem::Of(Engine()).KeyboardShown()) {
                    printer_.Notice("No text field is taking typing: choose the field first.");
                    break;
                }
                driver_->Type(command.text);
                break;
            case CommandKind::Wait:
                if (!script_) {
                    printer_.Notice("Time passes on its own here; 'w' is for scripts.");
                    break;
                }
                for (double waited = 0; waited < command.seconds && !Engine().QuitRequested(); waited += kFrameSeconds)
                    Step();
                break;
            case CommandKind::Quit: return false;
            case CommandKind::Help:
                if (!printer_.Redraws()) printer_.Notice(kCommandHelp);
                break;
            case CommandKind::Unknown:
                printer_.Notice(printer_.Redraws() ? fmt::format("Unknown command \"{}\".", command.text)
                                                   : fmt::format("Unknown command \"{}\". {}", command.text, kCommandHelp));
                break;
        }
        FollowGameTime();
        return true;
    }

    const TextOptions& options_;
    bool script_;
    ScreenPrinter printer_;
    engine::WallTime start_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    ScreenText screen_;                  // as last printed: the numbers the player reads
    ReaderAnnouncer announcer_;          // screen-reader output: what has been said
    std::string pendingText_;            // plain live output: the screen waiting to stand still
    std::string stillKey_;               // a script read aloud: the screen standing still, for how long
    double stillFor_ = 0;
    bool stillSaid_ = false;
    std::chrono::steady_clock::time_point pendingSince_;
    bool quit_ = false;
};

}  // namespace

int RunText(const TextOptions& options, int inputFd, std::ostream& out) {
    const bool script = options.pace == Pace::Script || (options.pace == Pace::Auto && !IsTerminal(inputFd));
    const bool redraw = !options.screenReader && options.redraw.value_or(OutputUnderstandsAnsi());
    StopSignals signals;
    LineReader input(inputFd);
    TextSession session(options, script, redraw, out);
    if (script) {
        session.RunScript(input, signals);
    } else {
        session.RunLive(input, signals);
    }
    session.Quit();
    return 0;
}

}  // namespace app::text
