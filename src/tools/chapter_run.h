// storyctl run: one chapter of the catalogue played headless by the chapter player, its menus
// answered by a choice rule, with the lines, the choices and (asked for) the speed and memory.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace storyctl {

struct RunOptions {
    std::filesystem::path contentFolder;
    std::string chapter;          // scene name or save key
    std::string choose = "first"; // first | cycle | seed:N
    long long maxLines = -1;      // stop after this many lines; < 0: play to the end
    bool instant = false;
    bool stats = false;
};

/// Plays the chapter and prints to `out` (problems to `err`). 0 when the chapter ended or the
/// line count was reached, 1 when the player could not go on (nothing moved, or no option was
/// within reach), 2 when the chapter or the rule cannot be used.
int RunChapter(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace storyctl
