// storyctl ids: gives every command and block of a chapter that has no id of its own the next free
// one, in the order the loader numbers them (so a chapter keeps the ids it was played with), and
// never changes an id that is there. A script keeps its lines, comments and layout: only ids are
// added at the lines' ends.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace storyctl {

struct IdsResult {
    std::vector<std::string> errors;  // the chapter's own mistakes; nothing is assigned then
    std::string text;                 // the chapter with every id given
    int added = 0;                    // how many ids were added
    int first = -1, last = -1;        // the first and last id added
};

/// The story script `text` with ids for every command and block that lacks one.
IdsResult AddScriptIds(std::string_view text, std::string_view sourceName);
/// The same for a chapter JSON document's text, written as chapter files are laid out.
IdsResult AddJsonIds(std::string_view text, std::string_view sourceName);

/// `chapter` is a .story or .json file, or a scene name (S1B1C3) in `contentFolder`'s chapters.
/// Tells how many ids are missing; with `write`, writes them into the file. Exit code: 0 done,
/// 1 mistakes in the chapter, 2 no such file.
int ChapterIds(const std::string& chapter, const std::filesystem::path& contentFolder, bool write, std::ostream& out,
               std::ostream& err);

}  // namespace storyctl
