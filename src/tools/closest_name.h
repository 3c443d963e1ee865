// Finds the name an author or a user most likely meant: the closest of a list of valid names by
// edit distance, for "did you mean" hints. It knows nothing of where the names come from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace storyctl {

/// The number of single-character insertions, deletions and substitutions from `a` to `b`.
int EditDistance(std::string_view a, std::string_view b);

/// The valid name closest to `name` when it is at most `maxDistance` edits away (ties: the first
/// in the list), else empty.
std::string ClosestName(std::string_view name, const std::vector<std::string>& valid, int maxDistance);

}  // namespace storyctl
