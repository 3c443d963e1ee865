// Writes generated chapters of a fixed shape for benchmarks and tests: knots of spoken lines with
// substitutions, conditions on number and text variables, counters and a menu that jumps ahead.
// It writes content only; playing it is the game's (or a tool's) business.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace game {

/// Every knot writes this many lines whichever way its conditions go.
inline constexpr int kGeneratedLinesPerKnot = 8;
/// The scene a generated content folder plays: the first chapter of the first book.
inline constexpr const char* kGeneratedChapterScene = "S1B1C1";

/// The block of knot `index`: "Knot0", "Knot1", ...
std::string GeneratedKnotName(int index);
/// How many options knot `index`'s menu offers: 2 for even knots, 3 for odd ones. Option o of
/// knot i sets the chapter's mood and leads to knot (i + 1 + o) mod the knot count.
int GeneratedOptionCount(int index);

/// A chapter flowchart of `knots` knots (at least 1) in the game's chapter format. The "Start"
/// block holds the chapter's start point, puts Wren and Theo on the stage and calls "Knot0".
/// Each knot has 8 lines spoken by Wren, Theo or Silas with {$playerName} and {$trust} in them,
/// an if/else on the integer `trust` and one on the text `mood` (a line in each branch), two
/// integer updates and its menu. The last knots' options wrap round to the first, so a chapter
/// can be played for as long as wanted.
std::string GenerateChapterJson(int knots);

/// Makes `folder` a content folder that plays a generated chapter: the catalogue, appearance,
/// theme, game and audio files and the sprites/ and audio/ folders copied from `shipped` (the
/// game's content folder), and chapters/S1B1C1.json generated with `knots` knots. Other
/// chapters of the catalogue have no file there. Returns the problem in words when a file could
/// not be copied or written.
std::optional<std::string> WriteGeneratedContent(const std::filesystem::path& shipped,
                                                 const std::filesystem::path& folder, int knots);

}  // namespace game
