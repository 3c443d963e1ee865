// Finds the content folder a program plays when none is named: the copy installed beside the
// program, else the source tree's. It only looks; reading what a folder holds is the loaders' job.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace game {

/// The running program's own file (read from /proc/self/exe), or an empty path where the system
/// does not tell.
std::filesystem::path ExecutablePath();

/// The content installed beside `executable` (<prefix>/share/story-game/content for a program
/// in <prefix>/bin) when that folder holds a catalogue; otherwise the source tree's content
/// folder the program was built from. Front ends and tools use it as the default of --content.
std::filesystem::path DefaultContentFolder(const std::filesystem::path& executable = ExecutablePath());

/// Nothing when `folder` is a folder with a catalogue in it; otherwise the problem in words that
/// name the folder, so a front end can refuse to start instead of showing an empty catalogue.
std::optional<std::string> ContentFolderProblem(const std::filesystem::path& folder);

}  // namespace game
