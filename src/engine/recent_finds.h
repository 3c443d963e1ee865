// A small table of what was last found for a name, tried before a slower search (a map, a list of
// files): the same few names are asked for again and again, line after line.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

/// Up to `N` names with the value last found for each, two per place: a name placed where two
/// others were pushes out the one kept longer. The table keeps views: each name must outlive the
/// table's next Clear (the found thing's own key, in a container that does not move it). Only what
/// was found is kept, so a thing added later is never shadowed by a miss; Clear when things are
/// replaced.
template <class Value, std::size_t N = 16>
class RecentFinds {
    static_assert(N >= 2 && N % 2 == 0, "names are kept two to a place");

public:
    /// The value kept for `name`, or nullptr.
    const Value* Find(std::string_view name) const {
        const std::size_t first = Place(name);
        for (std::size_t i = first; i < first + 2; ++i) {
            const Entry& entry = entries_[i];
            if (entry.used && entry.name == name) return &entry.value;
        }
        return nullptr;
    }
    void Keep(std::string_view name, Value value) {
        const std::size_t first = Place(name);
        Entry& newer = entries_[first];
        Entry& older = entries_[first + 1];
        if (older.used && older.name == name) {
            older.value = std::move(value);
            return;
        }
        // A line names the same two or three variables over and over: two that fall on one place
        // take turns there instead of pushing each other out.
        if (!(newer.used && newer.name == name)) older = std::move(newer);
        newer = {name, std::move(value), true};
    }
    void Clear() { entries_.fill({}); }

private:
    struct Entry {
        std::string_view name;
        Value value{};
        bool used = false;
    };
    // By the name's length and its last two letters: names of one family often share a long
    // beginning (the box's clips) but rarely an ending. The first of the place's two entries.
    static std::size_t Place(std::string_view name) {
        std::size_t sum = name.size() * 7;
        if (!name.empty()) sum += static_cast<unsigned char>(name.back()) * 3;
        if (name.size() >= 2) sum += static_cast<unsigned char>(name[name.size() - 2]);
        return sum % (N / 2) * 2;
    }
    std::array<Entry, N> entries_{};
};

}  // namespace engine
