// Owns the ease curves of tweens: the shape of progress over a tween's normalised time, and the
// names content uses for them. Running tweens over time belongs to the tween module.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// clang-format off
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// Progress at time `t` in [0, 1]: exactly 0 at 0 and exactly 1 at 1, whatever the curve. Times
/// outside the range (and NaN, read as 0) are clamped first. Back and elastic curves leave
/// [0, 1] in between, as they are meant to.
double Evaluate(Ease ease, double t);

/// Reads "linear", "easeInQuad", "OutBack", "easeinoutsine", ...: any case, with or without the
/// "ease" prefix. Unknown names give no value.
std::optional<Ease> EaseFromName(std::string_view name);

/// The enumerator's own spelling ("InOutQuad"); EaseFromName reads it back.
std::string_view EaseName(Ease ease);

}  // namespace engine
