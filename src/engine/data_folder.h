// Tells, before a game starts on it, whether a data folder can hold the game's files: it is
// created when missing and a probe file is written and removed. Front ends refuse to start on a
// folder that cannot, instead of playing on with every save failing unseen.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// Nothing when the folder exists (or was created) and takes a new file; otherwise the problem
/// in words that name the folder and the system's reason.
std::optional<std::string> DataFolderProblem(const std::filesystem::path& folder);

}  // namespace engine
