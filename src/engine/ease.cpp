// Owns the ease formulas and the ease name table. Each curve is the usual polynomial, sine,
// exponential, back, elastic or bounce shape; the end points are pinned so tweens land exactly.
#include "engine/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Turns a tween's time into progress and translates between eases and their names. Evaluate
// handles the ends itself and passes only times strictly between 0 and 1 to Curve, which picks the
// formula. kNames is indexed by the enumerator's value, so its order must match Ease for both name
// lookups to work. Nothing here changes at run time, so calls may come in any order.
constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;  // overshoot of the back curves, about 10%
constexpr double kBackInOut = kBack * 1.525;
// The sine's argument grows by 10 times this per unit of time, so one swing takes 0.3 of the
// tween.
constexpr double kElastic = 2 * kPi / 3;  // period of the elastic curves
constexpr double kElasticInOut = 2 * kPi / 4.5;

// Four parabolas, each reaching 1 where it meets the next. As n is d squared, the first gives
// exactly 1 at t = 1 / d, about 0.364; the second then dips to 0.75 at 1.5 / d and is back at 1 at
// 2 / d.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double Curve(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875. The other
            // in-out curves are built the same way.
            return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3);
        case Ease::InOutCubic:
            return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4);
        case Ease::InOutQuart:
            return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InExpo:
            // At 0 this would give 2^-10, about 0.001, which is why Evaluate pins the ends.
            return std::pow(2, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::InBack:
            // Negative early on: at t = 0.5 it is about 0.338 - 0.425 = -0.088.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
        case Ease::InOutBack:
            return t < 0.5 ? (std::pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                           : (std::pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic:
            return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * kElastic);
        case Ease::OutElastic:
            // At t = 0.15 the sine peaks and the result is about 1.354, well past the target.
            return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * kElastic) + 1;
        case Ease::InOutElastic:
            return t < 0.5
                       ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * kElasticInOut)) / 2
                       : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * kElasticInOut)) / 2 + 1;
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which then behaves as linear.
    return t;
}

// clang-format off
constexpr std::string_view kNames[kEaseCount] = {
    "Linear",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InSine", "OutSine", "InOutSine",
    "InExpo", "OutExpo", "InOutExpo",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};
// clang-format on

char Lower(char c) {
    // Only ASCII letters change, so matching does not depend on the locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

}  // namespace

double Evaluate(Ease ease, double t) {
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    return Curve(ease, t);
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The length test leaves a bare "ease" whole, which then matches no name. Stripping is
    // unambiguous because no ease name starts with those letters.
    if (name.size() > 4 && EqualsIgnoringCase(name.substr(0, 4), "ease")) name.remove_prefix(4);
    for (int i = 0; i < kEaseCount; ++i) {
        if (EqualsIgnoringCase(name, kNames[i])) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    const int i = static_cast<int>(ease);
    // The range test covers integers cast to Ease. The views point at literals, so they stay valid
    // for the whole run.
    return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view("Unknown");
}

}  // namespace engine
