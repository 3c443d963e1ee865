// Edit distance and the closest valid name.
#include "tools/closest_name.h"

#include <algorithm>
#include <numeric>

namespace storyctl {

int EditDistance(std::string_view a, std::string_view b) {
    // One row of the table is enough: before pass i, row[j] is the distance from the first i-1
    // characters of `a` to the first j of `b`.
    std::vector<int> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before the overwrite, as it is the next column's diagonal.
            const int above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string ClosestName(std::string_view name, const std::vector<std::string>& valid, int maxDistance) {
    std::string best;
    // One past the limit, so the strict comparison admits maxDistance itself and keeps the first
    // of equals.
    int bestDistance = maxDistance + 1;
    for (const std::string& candidate : valid) {
        const int distance = EditDistance(name, candidate);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace storyctl
