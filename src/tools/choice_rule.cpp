/*
 * Parse turns the rule's text into an object through the private constructor, Pick then answers
 * one menu after another from the counter and generator that object carries, and Name gives back a
 * text Parse accepts.
 */
#include "tools/choice_rule.h"

#include <charconv>

#include <fmt/format.h>

namespace storyctl {

std::optional<ChoiceRule> ChoiceRule::Parse(std::string_view text) {
    if (text == "first") return ChoiceRule(Kind::First, 0);
    if (text == "cycle") return ChoiceRule(Kind::Cycle, 0);
    constexpr std::string_view kSeed = "seed:";
    if (text.substr(0, kSeed.size()) != kSeed) return std::nullopt;
    const std::string_view digits = text.substr(kSeed.size());
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
    // The whole rest must be one number: "seed:", "seed:12x", "seed:-1" and a value past 64 bits
    // are all refused.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return ChoiceRule(Kind::Seeded, seed);
}

int ChoiceRule::Pick(int count) {
    // Counted before the early return, so one-option menus count too: under cycle, menus of 3, 1
    // and 3 options give 0, 0 and 2.
    const long long k = menus_++;
    if (count <= 1) return 0;
    switch (kind_) {
        case Kind::First: return 0;
        case Kind::Cycle: return static_cast<int>(k % count);
        // The generator's sequence is fixed by the language, a distribution's is not: a modulo keeps
        // a seed's picks the same on every machine.
        case Kind::Seeded: return static_cast<int>(random_() % static_cast<std::uint64_t>(count));
    }
    return 0;
}

std::string ChoiceRule::Name() const {
    switch (kind_) {
        case Kind::First: return "first";
        case Kind::Cycle: return "cycle";
        case Kind::Seeded: return fmt::format("seed:{}", seed_);
    }
    return "first";
}

}  // namespace storyctl
