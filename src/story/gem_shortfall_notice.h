// The short notice a premium choice gives when the player cannot afford it: how many gems are
// missing, on the chapter's toast banner. It shows only; the menu that asks stays as it is.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {

/// How long the notice stays down, in seconds: long enough to be read once it has settled.
inline constexpr float kGemShortfallSeconds = 3.5f;

/// "You need 3 more gems for this choice." (one gem: "1 more gem").
std::string GemShortfallText(int missing);

/// Shows the notice for a choice costing `price` with `gems` owned on the scene's toast banner;
/// without a banner it writes the text to the log only.
void ShowGemShortfall(engine::Engine& engine, int price, int gems);

}  // namespace game
