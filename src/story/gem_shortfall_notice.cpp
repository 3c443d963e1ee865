// The not-enough-gems notice.
#include "story/gem_shortfall_notice.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "story/effect_components.h"

namespace game {

std::string GemShortfallText(int missing) {
    return fmt::format("You need {} more {} for this choice.", missing, missing == 1 ? "gem" : "gems");
}

void ShowGemShortfall(engine::Engine& engine, int price, int gems) {
    const std::string body = GemShortfallText(price - gems);
    engine::log::Info(fmt::format("Not enough gems: {} needed, {} owned", price, gems));
    // A tap that changes nothing on screen reads as a broken button: the banner says why.
    if (auto* banner = engine.FindObjectOfType<ToastController>(true)) banner->Show("Not enough gems", body, kGemShortfallSeconds);
}

}  // namespace game
