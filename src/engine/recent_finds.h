// A small table of what was last found for a name, tried before a slower search (a map, a list of
// files): the same few names are asked for again and again, line after line.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

/// Up to `N` names with the value last found for each, one per place; a name placed where
/// another was pushes it out. The table keeps views: each name must outlive the table's next
/// Clear (the found thing's own key, in a container that does not move it). Only what was found
/// is kept, so a thing added later is never shadowed by a miss; Clear when things are replaced.
template <class Value, std::size_t N = 16>
class RecentFinds {
public:
    /// The value kept for `name`, or nullptr.
    const Value* Find(std::string_view name) const {
        const Entry& entry = entries_[Place(name)];
        return entry.used && entry.name == name ? &entry.value : nullptr;
    }
    void Keep(std::string_view name, Value value) { entries_[Place(name)] = {name, std::move(value), true}; }
    void Clear() { entries_.fill({}); }

private:
    struct Entry {
        std::string_view name;
        Value value{};
        bool used = false;
    };
    // By the name's length and its last two letters: names of one family often share a long
    // beginning (the box's clips) but rarely an ending.
    static std::size_t Place(std::string_view name) {
        std::size_t sum = name.size() * 7;
        if (!name.empty()) sum += static_cast<unsigned char>(name.back()) * 3;
        if (name.size() >= 2) sum += static_cast<unsigned char>(name[name.size() - 2]);
        return sum % N;
    }
    std::array<Entry, N> entries_{};
};

}  // namespace engine
