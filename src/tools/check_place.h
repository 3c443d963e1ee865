// Owns how a check line tells an author where a chapter mistake is and what was likely meant:
// the block by its name and the command by its position and type beside the JSON path, and the
// "did you mean" hint for a name one edit away from a real one. It finds no mistakes itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace storyctl {

/// `block "Bakery", command 12 (Say)` for a JSON path inside /blocks/3/commands/12, `block
/// "Bakery"` for one inside the block but no command, "" for any other path. Positions count
/// from 0, as the path does.
std::string PlaceInChapter(const nlohmann::json& chapter, std::string_view path);

/// `; did you mean "Player"?` when a name of `valid` is one edit away from `name`, else "".
std::string DidYouMean(std::string_view name, const std::vector<std::string>& valid);

/// The names of the chapter's blocks and of its variables, as written.
std::vector<std::string> BlockNames(const nlohmann::json& chapter);
std::vector<std::string> VariableKeys(const nlohmann::json& chapter);

/// A check line "<file>: <path>: <message>" with the place put after the path (the line keeps
/// its "<file>: <path>:" start, which scripts and editors read) and, for a message naming a
/// block, a variable or a command type that does not exist, the hint for the nearest real one.
std::string NameThePlace(const std::string& line, const std::string& file, const nlohmann::json& chapter,
                         const std::vector<std::string>& commandTypes);

}  // namespace storyctl
