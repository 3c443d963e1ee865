// The rule by which `storyctl run` answers the story's menus: always the first option, option k
// mod n at the k-th menu, or a seeded random option. It picks among the options it is given.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace storyctl {

class ChoiceRule {
public:
    enum class Kind { First, Cycle, Seeded };

    /// "first", "cycle" or "seed:N"; nothing for any other text.
    static std::optional<ChoiceRule> Parse(std::string_view text);

    /// The option to take of `count` (> 0) at the next menu; each call is the next menu.
    int Pick(int count);
    std::string Name() const;

private:
    ChoiceRule(Kind kind, std::uint64_t seed) : kind_(kind), seed_(seed), random_(seed) {}

    Kind kind_;
    std::uint64_t seed_;
    std::mt19937_64 random_;
    long long menus_ = 0;  // menus answered so far
};

}  // namespace storyctl
