// The story explorer: plays every path of a book with the chapter player, forking at each point
// where the player decides by replaying the decisions from the chapter's start in a fresh game.
// States are told apart by the story's position, variables, book saves, appearance and gems;
// what it found is a report (explore_report.h). It plays the game; it never interprets a chapter.
#pragma once

#include <filesystem>
#include <string>

#include "tools/explore_report.h"

namespace storyctl {

struct ExploreOptions {
    std::filesystem::path contentFolder;
    std::string book = "S1B1";  // the book's save key, or its first chapter's scene prefix
    int maxStates = 2500;       // decision points explored, over the whole book
};

/// Explores the book; `problem` is set (and the report empty) when the book cannot be found.
ExploreReport ExploreBook(const ExploreOptions& options, std::string& problem);

}  // namespace storyctl
