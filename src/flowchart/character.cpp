// Owns the registry of enabled characters and the lookup of their portraits by name.
#include "flowchart/character.h"

#include <algorithm>

#include "engine/static_state.h"
#include "flowchart/say_dialog.h"

namespace flowchart {
namespace {

struct Registry {
    std::vector<Character*> characters;
    // The callback captures `this`, so a Registry must stay at one address; the function-local
    // static below sees to that.
    engine::StaticReset reset{[this] { characters.clear(); }};
};
Registry& Characters() {
    static Registry registry;
    return registry;
}

// Changes only A to Z; other bytes, such as those of accented UTF-8 letters, must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The size test must come first: std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string Character::GetPortrait(std::string_view name) const {
    if (name.empty()) return {};
    // The first match wins and is returned as spelled in the list: "SMILE" finds "smile".
    for (const auto& sprite : portraits)
        if (EqualsIgnoringCase(sprite, name)) return sprite;
    return {};
}

void Character::OnCloned(const engine::CloneMap& map) {
    map.Remap(setSayDialog);
    state = {};
}

// Refers to the live list, so enabling or disabling a character during a loop over it invalidates
// the iterators.
const std::vector<Character*>& Character::ActiveCharacters() { return Characters().characters; }

void Character::OnEnable() {
    auto& list = Characters().characters;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Character::OnDisable() { std::erase(Characters().characters, this); }

}  // namespace flowchart
