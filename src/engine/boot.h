// Makes an engine ready to run the game: the data folder, the log file, and the platform services
// (preferences, device, audio, analytics transport, fonts) — headless ones for tests and tools.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio_backend.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/font.h"

namespace engine {

inline constexpr const char* kAppFolderName = "story-game";
inline constexpr const char* kLogFileName = "game.log";

struct BootOptions {
    std::filesystem::path dataFolder;     // empty: the platform's per-user data folder
    std::filesystem::path contentFolder;  // holds sprites/, audio/, fonts/
    std::shared_ptr<WallClock> wallClock;  // empty: the system clock
    std::shared_ptr<Device> device;        // empty: a headless device
    std::shared_ptr<AudioBackend> audio;   // empty: headless audio over contentFolder/audio
    std::shared_ptr<FontMetrics> fonts;    // empty: FreeType over contentFolder/fonts and the system's
    bool logToFile = true;
};

/// Creates the data folder if needed, opens the log file in it, clears the temporaries that
/// interrupted writes left there, and installs every service.
std::unique_ptr<Engine> BootEngine(const BootOptions& options);

}  // namespace engine
