// The disk cache of rasterised sprites: a raster comes back as it was stored, a file that does not
// verify is a miss (and is replaced by the next write), and a sprite keeps only its latest files.
#include "app/sdl/sprite_raster_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "engine/files.h"
#include "engine/log.h"
#include "offscreen_fixture.h"

namespace app::sdl {
namespace {

namespace fs = std::filesystem;
using testing_sdl::SurfacePtr;

constexpr std::uint64_t kContent = 0x1234;

// A w x h raster whose every pixel differs from its neighbours, so a moved byte shows.
SurfacePtr Pattern(int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    auto* p = static_cast<Uint8*>(s->pixels);
    for (int i = 0; i < w * h * 4; ++i) p[i] = static_cast<Uint8>(i * 7 + 3);
    return s;
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    return a->w == b->w && a->h == b->h && std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->w * a->h * 4)) == 0;
}

std::string Bytes(const fs::path& file) { return *engine::ReadText(file); }

TEST(SpriteRasterCache, GivesBackWhatWasStoredUnderTheSameContentAndSize) {
    testing_sdl::TempFolder folder;
    const SpriteRasterCache cache(folder.Path() / "cache");
    const SurfacePtr raster = Pattern(5, 3);
    EXPECT_EQ(cache.Read("badge", kContent, 5, 3), nullptr) << "nothing stored yet";
    ASSERT_TRUE(cache.Write("badge", kContent, raster.get()));

    const SurfacePtr back(cache.Read("badge", kContent, 5, 3));
    ASSERT_TRUE(back);
    EXPECT_TRUE(SamePixels(back.get(), raster.get()));
    // Another version of the file, or another size, is another raster.
    EXPECT_EQ(cache.Read("badge", kContent + 1, 5, 3), nullptr);
    EXPECT_EQ(cache.Read("badge", kContent, 10, 6), nullptr);
    EXPECT_FALSE(SpriteRasterCache().Write("badge", kContent, raster.get())) << "no folder: no cache";
}

struct DamageCase {
    const char* name;
    std::function<void(std::string&)> damage;
};
const DamageCase kDamageCases[] = {
    {"empty", [](std::string& b) { b.clear(); }},
    {"header_only", [](std::string& b) { b.resize(32); }},
    {"truncated_pixels", [](std::string& b) { b.resize(b.size() - 5); }},
    {"one_pixel_byte_changed", [](std::string& b) { b[b.size() / 2] ^= 0x40; }},
    {"bytes_appended", [](std::string& b) { b += "more"; }},
    {"other_format", [](std::string& b) { b[7] = '9'; }},
    {"header_says_other_size", [](std::string& b) { b[8] = 4; }},
    {"not_a_raster", [](std::string& b) { b = std::string(b.size(), 'x'); }},
};

class DamagedRasterFile : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRasterFile, IsAMissAndIsReplacedByTheNextWrite) {
    testing_sdl::TempFolder folder;
    const SpriteRasterCache cache(folder.Path());
    const SurfacePtr raster = Pattern(5, 3);
    ASSERT_TRUE(cache.Write("badge", kContent, raster.get()));
    const fs::path file = cache.FileFor("badge", kContent, 5, 3);
    std::string bytes = Bytes(file);
    GetParam().damage(bytes);
    ASSERT_TRUE(engine::WriteText(file, bytes));

    engine::log::Capture log;
    engine::log::SetEcho(false);
    EXPECT_EQ(cache.Read("badge", kContent, 5, 3), nullptr);
    engine::log::SetEcho(true);
    EXPECT_TRUE(log.Has(engine::log::Level::Warning, "is rasterised again")) << log.Text();

    ASSERT_TRUE(cache.Write("badge", kContent, raster.get()));
    const SurfacePtr back(cache.Read("badge", kContent, 5, 3));
    ASSERT_TRUE(back);
    EXPECT_TRUE(SamePixels(back.get(), raster.get()));
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedRasterFile, testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteRasterCache, KeepsOnlyTheLatestFilesOfEachSprite) {
    testing_sdl::TempFolder folder;
    const SpriteRasterCache cache(folder.Path());
    // "badge-x" shares a prefix with "badge": its files are its own.
    ASSERT_TRUE(cache.Write("badge-x", kContent, Pattern(2, 2).get()));
    const std::size_t kept = SpriteRasterCache::kFilesPerSprite;
    for (int side = 1; side <= static_cast<int>(kept) + 2; ++side) {
        ASSERT_TRUE(cache.Write("badge", kContent + static_cast<std::uint64_t>(side), Pattern(side, side).get()));
        // Cleaning goes by the time a file was last written or read; make the order plain.
        fs::last_write_time(cache.FileFor("badge", kContent + static_cast<std::uint64_t>(side), side, side),
                            fs::file_time_type::clock::now() - std::chrono::hours(100 - side));
    }
    std::size_t badge = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        if (entry.path().filename().string().starts_with("badge-0")) ++badge;
    EXPECT_EQ(badge, kept);
    const int newest = static_cast<int>(kept) + 2;
    EXPECT_TRUE(fs::exists(cache.FileFor("badge", kContent + static_cast<std::uint64_t>(newest), newest, newest)));
    EXPECT_FALSE(fs::exists(cache.FileFor("badge", kContent + 1, 1, 1)));
    EXPECT_TRUE(fs::exists(cache.FileFor("badge-x", kContent, 2, 2)));
}

}  // namespace
}  // namespace app::sdl
