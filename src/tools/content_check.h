// Owns `storyctl check`: every chapter loaded as the game loads it, plus what the loader cannot see
// (missing sprites and sounds, unreached blocks and missing targets, speakers that are no character,
// `{$key}`s no variable declares, missing covers and appearance layers), each line placed and hinted.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace storyctl {

struct CheckReport {
    /// One line each: "<file>: <JSON path>: <problem>"; a chapter's problem starts with its place,
    /// `block "Bakery", command 12 (Say): `.
    std::vector<std::string> errors;
    /// Not wrong, worth a look: a catalogue chapter whose file is not written yet, ...
    std::vector<std::string> warnings;
    int chaptersChecked = 0;

    bool Ok() const { return errors.empty(); }
};

/// Checks the content folder `contentFolder` (catalog.json, audio.json, chapters/, sprites/,
/// audio/). Builds scenes on a scratch engine whose data folder is a fresh temporary folder.
CheckReport CheckContent(const std::filesystem::path& contentFolder);

}  // namespace storyctl
