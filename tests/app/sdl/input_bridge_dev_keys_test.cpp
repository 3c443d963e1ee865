// The keys of the developer aids: F3 and the key left of 1 for the frame stats, the digits for the
// dialogue-box tester. Keypad digits stay unmapped.
#include "app/sdl/input_bridge.h"

#include <gtest/gtest.h>

namespace app::sdl {
namespace {

TEST(InputBridgeDevKeys, MapsF3BackquoteAndTheTopRowDigits) {
    const std::pair<SDL_Scancode, engine::Key> cases[] = {
        {SDL_SCANCODE_F3, engine::Key::F3},     {SDL_SCANCODE_GRAVE, engine::Key::Backquote},
        {SDL_SCANCODE_0, engine::Key::Digit0},  {SDL_SCANCODE_1, engine::Key::Digit1},
        {SDL_SCANCODE_5, engine::Key::Digit5},  {SDL_SCANCODE_9, engine::Key::Digit9},
    };
    for (const auto& [scancode, key] : cases) {
        ASSERT_TRUE(KeyOf(scancode).has_value()) << SDL_GetScancodeName(scancode);
        EXPECT_EQ(*KeyOf(scancode), key) << SDL_GetScancodeName(scancode);
    }
    EXPECT_FALSE(KeyOf(SDL_SCANCODE_KP_1).has_value());
    EXPECT_FALSE(KeyOf(SDL_SCANCODE_F4).has_value());
}

}  // namespace
}  // namespace app::sdl
