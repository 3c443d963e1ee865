// Sprite textures are decoded once; an SVG is rasterised at its size on screen, again after the
// screen's scale changes, and per size bucket when drawn larger; rasters come from the disk cache
// when it has them; a sprite that cannot load draws nothing.
#include "app/sdl/sprite_textures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "content/content_records.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/ui/sprite_library.h"
#include "offscreen_fixture.h"

namespace app::sdl {
namespace {

namespace fs = std::filesystem;

// A null texture gives 0, because SDL_QueryTexture then fails and leaves w as it was, so a width
// expectation fails instead of crashing.
int WidthOf(SDL_Texture* texture) {
    int w = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
    return w;
}

// The members are built in the order they are declared and destroyed in reverse. SDL must be up
// before the target, and textures_ borrows both the target's renderer and library_, so it has to
// stay last. It gets no cache folder here; tests of the disk cache build their own SpriteTextures.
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

    // The badge's native raster is 20 wide, so 60 is a scale of 3. The 58 asked for below is 2.9,
    // which rounds up to the same eighth, 24/8.
    SDL_Texture* triple = textures_.Get("badge", 60, 30);
    EXPECT_NE(triple, native);
    EXPECT_EQ(WidthOf(triple), 60);
    EXPECT_EQ(textures_.Get("badge", 58, 29), triple) << "same eighth step, same raster";
    EXPECT_EQ(textures_.TextureCount(), 2u);

    SDL_Texture* five = textures_.Get("badge", 100, 50);
    EXPECT_EQ(WidthOf(five), 100);
    // Scales 3, 5 and 10 have now been asked for. The native raster is counted apart from the
    // sized ones, hence the 1 in the sum; if kSizedPerSprite grew past three, this test would need
    // more sizes to fill it.
    textures_.Get("badge", 200, 100);
    EXPECT_EQ(textures_.TextureCount(), 1u + SpriteTextures::kSizedPerSprite);
}

TEST_F(SpriteTexturesTest, PngIsNeverRasterisedAgainAndUnknownSpritesGiveNothing) {
    // Asked for at 400, the texture keeps the file's own width of 40, and the renderer does the
    // stretching.
    SDL_Texture* png = textures_.Get("quadrants", 400, 400);
    ASSERT_TRUE(png);
    EXPECT_EQ(WidthOf(png), 40);

    engine::log::Capture log;
    engine::log::SetEcho(false);
    EXPECT_EQ(textures_.Get("no such sprite", 10, 10), nullptr);
    // The second request must not log again: a failed load is remembered, so a sprite missing in
    // every frame does not flood the log.
    EXPECT_EQ(textures_.Get("no such sprite", 10, 10), nullptr);
    engine::log::SetEcho(true);
    EXPECT_EQ(log.Lines().size(), 1u) << log.Text();
}

TEST_F(SpriteTexturesTest, SvgIsRasterisedAtTheScreensScaleAndAgainWhenTheScaleChanges) {
    textures_.SetScale(0.5f);
    EXPECT_EQ(WidthOf(textures_.Get("badge", 10, 5)), 10) << "half the canvas: half the pixels";
    // At scale 3 the base raster is already 20 * 3 = 60 wide, so the request below needs no sized
    // raster beside it and the count stays at 1.
    textures_.SetScale(3);
    SDL_Texture* larger = textures_.Get("badge", 60, 30);
    EXPECT_EQ(WidthOf(larger), 60) << "a larger window draws it sharp, not stretched";
    EXPECT_EQ(textures_.TextureCount(), 1u) << "the old scale's raster is gone";
    EXPECT_TRUE(textures_.Opaque("badge", 60, 30));
    EXPECT_FALSE(textures_.Opaque("no such sprite", 1, 1));
}

// Puts a valid cache file of `sprite` at w x h whose pixels are all one colour.
void PlantRaster(const SpriteRasterCache& cache, const engine::SpriteLibrary& library, const char* sprite, int w, int h,
                 Uint32 rgba) {
    // The colour is packed as 0xRRGGBBAA, so 0x0000FFFF is opaque blue. The key is the hash of the
    // sprite's real bytes, the one SpriteTextures looks up, so the planted file is taken for a
    // genuine one. A failed ASSERT here leaves only this helper, not the calling test.
    testing_sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 255, (rgba >> 8) & 255, rgba & 255));
    ASSERT_TRUE(cache.Write(sprite, RasterHash(*library.Bytes(sprite)), s.get()));
}

TEST_F(SpriteTexturesTest, RastersAreStoredAndDrawnFromTheCacheByTheFilesContent) {
    testing_sdl::TempFolder folder;
    const fs::path cacheFolder = folder.Path() / "cache";
    {
        // The block destroys these textures before the second start, which can then share nothing
        // with them but the folder on disk.
        SpriteTextures first(target_.Renderer(), &library_, cacheFolder);
        ASSERT_TRUE(first.Get("badge", 20, 10));
    }
    const SpriteRasterCache cache(cacheFolder);
    const auto content = RasterHash(*library_.Bytes("badge"));
    ASSERT_TRUE(fs::exists(cache.FileFor("badge", content, 20, 10)));

    // A raster planted under the key is what is drawn: the second start rasterises nothing.
    PlantRaster(cache, library_, "badge", 20, 10, 0x0000FFFF);
    // The real badge is orange, so blue on the target can only have come from the planted file.
    SpriteTextures second(target_.Renderer(), &library_, cacheFolder);
    SDL_Texture* texture = second.Get("badge", 20, 10);
    ASSERT_TRUE(texture);
    // With null rectangles the texture fills the whole 64x64 target, so the pixel at its centre
    // belongs to the sprite.
    SDL_RenderCopy(target_.Renderer(), texture, nullptr, nullptr);
    EXPECT_TRUE(testing_sdl::Near(target_.Pixel(32, 32), 0, 0, 255));
}

TEST_F(SpriteTexturesTest, DamagedCacheFileIsRasterisedAgainNotDrawn) {
    testing_sdl::TempFolder folder;
    const SpriteRasterCache cache(folder.Path());
    // Blue again, so drawing the damaged file would show, while a fresh raster comes out orange.
    PlantRaster(cache, library_, "badge", 20, 10, 0x0000FFFF);
    const fs::path file = cache.FileFor("badge", RasterHash(*library_.Bytes("badge")), 20, 10);
    std::string bytes = *engine::ReadText(file);
    bytes.resize(bytes.size() - 40);
    ASSERT_TRUE(engine::WriteText(file, bytes));

    engine::log::Capture log;
    engine::log::SetEcho(false);
    SpriteTextures textures(target_.Renderer(), &library_, folder.Path());
    SDL_Texture* texture = textures.Get("badge", 20, 10);
    engine::log::SetEcho(true);
    ASSERT_TRUE(texture);
    SDL_RenderCopy(target_.Renderer(), texture, nullptr, nullptr);
    EXPECT_TRUE(testing_sdl::Near(target_.Pixel(32, 32), 255, 128, 0)) << "the sprite itself, orange";
    EXPECT_TRUE(log.Has(engine::log::Level::Warning, "truncated")) << log.Text();
    // bytes was cut by 40 above, so adding 40 gives the length of the whole file. The orange
    // raster has the same dimensions as the planted one and takes up as much.
    EXPECT_EQ(engine::ReadText(file)->size(), bytes.size() + 40) << "rewritten whole";
}

// The game's own art, drawn at half its size: rasterised at that size it must look as it did when
// the full-size raster was scaled down, up to the edges' antialiasing.
class HalfSizeArt : public testing::TestWithParam<const char*> {};

TEST_P(HalfSizeArt, LooksAsTheFullSizeRasterScaledDown) {
    SdlContext sdl(false);
    engine::SpriteLibrary library({game::ContentPaths{}.contentFolder / "sprites"});
    const engine::Vec2 native = library.NativeSize(GetParam());
    ASSERT_GT(native.x, 0);
    const int w = static_cast<int>(native.x / 2), h = static_cast<int>(native.y / 2);
    // Each call has its own target and textures, so the two runs share no raster. At scale 1 the
    // renderer shrinks the full-size raster to w x h; at 0.5 the raster is already about that size
    // and is copied nearly one to one.
    auto draw = [&](float scale, std::vector<SDL_Color>& out) {
        OffscreenTarget target(w, h);
        SpriteTextures textures(target.Renderer(), &library);
        textures.SetScale(scale);
        // An opaque grey lies behind both runs, so differences in the art's transparency show up
        // as differences in colour.
        SDL_SetRenderDrawColor(target.Renderer(), 40, 40, 40, 255);
        SDL_RenderClear(target.Renderer());
        const SDL_FRect dst{0, 0, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderCopyF(target.Renderer(), textures.Get(GetParam(), dst.w, dst.h), nullptr, &dst);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.push_back(target.Pixel(x, y));
    };
    std::vector<SDL_Color> scaledDown, rasterisedSmall;
    draw(1, scaledDown);
    draw(0.5f, rasterisedSmall);
    double total = 0;
    std::size_t far = 0;
    for (std::size_t i = 0; i < scaledDown.size(); ++i) {
        const SDL_Color a = scaledDown[i], b = rasterisedSmall[i];
        // A pixel counts by its worst channel: differences of 3, 10 and 40 give 40, which is also
        // over the limit of 32 for a far pixel.
        const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        total += d;
        if (d > 32) ++far;
    }
    // The mean catches a slight shift over the whole picture, the share of far pixels a small spot
    // that is badly wrong. For 10000 pixels the differences must add up to less than 15000, and
    // fewer than 100 pixels may be far off.
    EXPECT_LT(total / static_cast<double>(scaledDown.size()), 1.5);
    EXPECT_LT(static_cast<double>(far) / static_cast<double>(scaledDown.size()), 0.01);
}

// The sprite's name becomes part of the test's name, where gtest accepts only letters, digits and
// underscores; a sprite with a dash in its name would need converting here.
INSTANTIATE_TEST_SUITE_P(Art, HalfSizeArt,
                         testing::Values("ui_splash", "chapter_cover_1", "char_mira_neutral", "ui_icon_gem", "story_bg_festival"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace app::sdl
