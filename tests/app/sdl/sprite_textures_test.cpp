// Sprite textures are decoded once; an SVG drawn larger than its own size gets a sharper raster
// per size bucket, only a couple of them are kept, and a sprite that cannot load draws nothing.
#include "app/sdl/sprite_textures.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log.h"
#include "engine/ui/sprite_library.h"
#include "offscreen_fixture.h"

namespace app::sdl {
namespace {

int WidthOf(SDL_Texture* texture) {
    int w = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
    return w;
}

class SpriteTexturesTest : public testing::Test {
protected:
    SdlContext sdl_{false};
    OffscreenTarget target_{64, 64};
    engine::SpriteLibrary library_{std::vector{testing_sdl::AppData()}};
    SpriteTextures textures_{target_.Renderer(), &library_};
};

TEST_F(SpriteTexturesTest, SvgDrawnLargeIsRasterisedPerBucketAndOnlyTheLatestBucketsAreKept) {
    SDL_Texture* native = textures_.Get("badge", 20, 10);
    ASSERT_TRUE(native);
    EXPECT_EQ(WidthOf(native), 20);
    EXPECT_EQ(textures_.Get("badge", 10, 5), native) << "drawn smaller: the native raster scales down";

    SDL_Texture* triple = textures_.Get("badge", 60, 30);
    EXPECT_NE(triple, native);
    EXPECT_EQ(WidthOf(triple), 60);
    EXPECT_EQ(textures_.Get("badge", 58, 29), triple) << "same quarter step, same raster";
    EXPECT_EQ(textures_.TextureCount(), 2u);

    SDL_Texture* five = textures_.Get("badge", 100, 50);
    EXPECT_EQ(WidthOf(five), 100);
    textures_.Get("badge", 200, 100);
    EXPECT_EQ(textures_.TextureCount(), 1u + SpriteTextures::kSizedPerSprite);
}

TEST_F(SpriteTexturesTest, PngIsNeverRasterisedAgainAndUnknownSpritesGiveNothing) {
    SDL_Texture* png = textures_.Get("quadrants", 400, 400);
    ASSERT_TRUE(png);
    EXPECT_EQ(WidthOf(png), 40);

    engine::log::Capture log;
    engine::log::SetEcho(false);
    EXPECT_EQ(textures_.Get("no such sprite", 10, 10), nullptr);
    EXPECT_EQ(textures_.Get("no such sprite", 10, 10), nullptr);
    engine::log::SetEcho(true);
    EXPECT_EQ(log.Lines().size(), 1u) << log.Text();
}

}  // namespace
}  // namespace app::sdl
