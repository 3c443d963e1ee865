// storyctl compat: what a content update does to the saves made with the content before it: per
// chapter, the save positions the update no longer has and where each resumes instead, chapters
// added and removed, variables whose type changed and wardrobe items gone; with a player's data
// folder, what happens to that player's chapter slots, progress, book saves and wardrobe.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace storyctl {

/// Exit code: 0 told, 2 a content folder that cannot be read.
int Compat(const std::filesystem::path& oldContent, const std::filesystem::path& newContent,
           const std::filesystem::path& dataFolder, std::ostream& out, std::ostream& err);

}  // namespace storyctl
