// The game's save-point key match.
#include "core/save_point_loaded_new.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {
// Decides whether a save point's key is one this handler answers; a single matching key is enough.
// Sizes are compared first, which keeps std::equal from reading past the end of the shorter text.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}
}  // namespace

bool SavePointLoadedNew::Matches(std::string_view savePointKey) const {
    if (savePointKeys.empty()) return true;
    return std::any_of(savePointKeys.begin(), savePointKeys.end(),
                       [&](const std::string& key) { return EqualIgnoringCase(key, savePointKey); });
}

}  // namespace game
