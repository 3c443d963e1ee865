// storyctl compile and decompile: a story script to the chapter JSON the game reads, and a chapter
// JSON to the script that compiles back to it. Both refuse to write anything when they cannot
// write it whole, and list why.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace storyctl {

/// Compiles `input` (a .story file) and checks it as the loader reads it (without the chapter's
/// scene: scene object names are checked by storyctl check); writes the JSON to `output`, or to `out` when output is empty.
/// Mistakes go to `err`, one a line; returns the exit code (0 written, 1 mistakes, 2 unreadable).
int CompileScriptFile(const std::filesystem::path& input, const std::filesystem::path& output, std::ostream& out,
                      std::ostream& err);

/// Writes `input` (a chapter JSON file) as a story script, after making sure the script compiles
/// back to the same document; returns the exit code as above.
int DecompileChapterFile(const std::filesystem::path& input, const std::filesystem::path& output, std::ostream& out,
                         std::ostream& err);

}  // namespace storyctl
