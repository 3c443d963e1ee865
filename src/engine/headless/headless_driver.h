// Plays the game as a player would, without a window: advances time in 60 Hz frames, taps buttons
// by object name or visible label, taps the screen, presses back, types, pauses and resumes, moves
// the wall clock, restarts on the same data folder, and reads what is visible.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/headless/play_script.h"
#include "engine/transcript.h"

namespace engine {

class HeadlessDriver {
public:
    /// Makes a fresh engine on a data folder, with its scenes registered and the first one loading.
    using Boot = std::function<std::unique_ptr<Engine>(const std::filesystem::path& dataFolder,
                                                        std::shared_ptr<WallClock> clock)>;

    HeadlessDriver(Boot boot, std::filesystem::path dataFolder, WallTime start);
    ~HeadlessDriver();

    Engine& GetEngine() { return *engine_; }
    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    ManualWallClock& Clock() { return *clock_; }

    void Advance(double seconds);
    /// Taps the first shown, interactable button whose object is named so or whose label reads so.
    /// Returns false (and taps nothing) when no such button is shown.
    bool Tap(std::string_view nameOrLabel);
    /// Taps a point of the screen that no button covers.
    void TapScreen();
    /// Presses the same point as TapScreen and keeps the finger down for `seconds` of game time
    /// before lifting it: a reader's tap-and-hold.
    void HoldScreen(double seconds);
    /// Taps at a canvas point: pointer down one frame, up the next.
    void TapAt(Vec2 point);
    /// A finger's drag: down at `from`, moved to `to` over `frames` frames, up there.
    void Drag(Vec2 from, Vec2 to, int frames = 12);
    void Back();
    /// Presses and releases `key`, a frame each, as a keyboard does (Back() is the back key's).
    void PressKey(Key key);
    void Type(std::string_view text);
    void Submit();
    void Pause();
    void Resume();
    void FocusLost();
    void FocusGained();
    void Quit();
    /// Ends a run as closing the app does: the quit hooks run (the game saves what it holds),
    /// unless the game has quit already. The front ends call it after the last step of a script.
    void EndRun();
    /// Quits and boots a fresh engine on the same data folder and wall clock.
    void Restart();
    void MoveClock(std::chrono::seconds by);

    std::vector<std::string> VisibleTexts();
    bool TextVisible(std::string_view part);
    bool IsShown(std::string_view objectName);

    /// Every transcript entry since the driver started (across restarts).
    const std::vector<TranscriptEntry>& TranscriptEntries() const { return transcript_; }
    /// Prints entries as they arrive: "Speaker: line", "> option".
    void EchoTranscript(std::ostream* out) { echo_ = out; }

    /// Takes the picture a script's "snapshot NAME" asks for; returns false with `error` set when
    /// it cannot. Without a hook (no renderer) a snapshot step does nothing.
    using SnapshotHook = std::function<bool(const std::string& name, std::string& error)>;
    void SetSnapshotHook(SnapshotHook hook) { snapshot_ = std::move(hook); }

    struct ScriptResult {
        bool ok = true;
        int line = 0;
        std::string message;
    };
    /// Performs the steps in order and stops at the first failed expectation or step.
    ScriptResult Run(const PlayScript& script, std::ostream& out);

private:
    void BootEngine();
    void Frame();
    /// A point of the screen that no control covers (the middle when it is free).
    Vec2 StoryPoint();

    Boot boot_;
    SnapshotHook snapshot_;
    std::filesystem::path dataFolder_;
    std::shared_ptr<ManualWallClock> clock_;
    std::unique_ptr<Engine> engine_;
    Connection transcriptConnection_;
    std::vector<TranscriptEntry> transcript_;
    std::ostream* echo_ = nullptr;
};

std::string FormatTranscriptEntry(const TranscriptEntry& entry);

}  // namespace engine
