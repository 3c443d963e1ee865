// Owns `storyctl check`: every chapter of the catalogue loaded as the game loads it (its scene
// built, its flowchart read with the game's command registry and the scene's objects), plus what
// the loader cannot see: sprites and sounds that commands name but content lacks, blocks that no
// call or menu reaches, and calls or menus to blocks that do not exist.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace storyctl {

struct CheckReport {
    /// One line each: "<file>: <JSON path>: <problem>".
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
