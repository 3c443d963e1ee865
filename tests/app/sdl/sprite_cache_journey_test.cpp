// The real game's starts as the player meets them: the first frame opens only the art it draws
// (the splash, not the catalogue hidden under it), a second start draws the very same pixels from
// the raster cache in the data folder, and a damaged cache file is rasterised again, not drawn.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "app/sdl/front_end.h"
#include "app/sdl/renderer.h"
#include "content/game_boot.h"
#include "engine/boot.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/font.h"
#include "engine/log.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/sprite_library.h"
#include "offscreen_fixture.h"

namespace app::sdl {
namespace {

namespace fs = std::filesystem;

// Past the splash: the catalogue with its covers, cards and icons.
constexpr int kCatalogueFrames = 300;

fs::path Shot(const fs::path& folder, const fs::path& data, const std::string& name, int frames) {
    FrontEndOptions options;
    options.offscreen = true;
    options.frames = frames;
    options.dataFolder = data;
    options.screenshot = folder / (name + ".png");
    EXPECT_EQ(RunGame(options), 0);
    engine::log::CloseFile();
    return options.screenshot;
}

bool SamePixels(const fs::path& a, const fs::path& b) {
    auto pa = testing_sdl::ReadPng(a), pb = testing_sdl::ReadPng(b);
    if (!pa || !pb || pa->w != pb->w || pa->h != pb->h) return false;
    for (int y = 0; y < pa->h; ++y)
        for (int x = 0; x < pa->w; ++x) {
            const SDL_Color ca = SurfacePixel(pa.get(), x, y), cb = SurfacePixel(pb.get(), x, y);
            if (ca.r != cb.r || ca.g != cb.g || ca.b != cb.b) return false;
        }
    return true;
}

// Each cache file with the identity of its inode: a file written again is a new one.
std::map<std::string, ino_t> CacheFiles(const fs::path& data) {
    std::map<std::string, ino_t> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data / kSpriteCacheFolder, ec)) {
        struct stat st {};
        ::stat(entry.path().c_str(), &st);
        files[entry.path().filename().string()] = st.st_ino;
    }
    return files;
}

TEST(SpriteStart, FirstFrameOpensOnlyTheArtItDraws) {
    testing_sdl::TempFolder folder;
    SdlContext sdl(false);
    OffscreenTarget target(540, 960);
    ASSERT_TRUE(target.Ok());
    engine::BootOptions boot;
    boot.dataFolder = folder.Path() / "data";
    auto engine = game::BootGame(std::move(boot), game::ContentPaths{});
    engine->Frame(engine::Engine::kStepSeconds);
    const auto* library = engine->Service<engine::SpriteLibrary>();
    ASSERT_TRUE(library);
    ASSERT_GT(library->Names().size(), 50u);
    EXPECT_EQ(library->Opened(), std::vector<std::string>{}) << "booting the catalogue opens no sprite file";

    Renderer renderer(target.Renderer(), library,
                      dynamic_cast<const engine::FreeTypeFonts*>(engine->Service<engine::FontMetrics>()),
                      boot.dataFolder / kSpriteCacheFolder);
    const engine::DrawList list = engine::BuildDrawList(*engine);
    renderer.Draw(list, CanvasView::Fit(540, 960));

    // What the splash covers is in the draw list, but its files stay closed.
    const auto splash = std::find_if(list.items.rbegin(), list.items.rend(),
                                     [](const engine::DrawItem& i) { return i.sprite == "ui_splash"; });
    ASSERT_NE(splash, list.items.rend());
    std::set<std::string> above, below;
    for (auto it = list.items.rbegin(); it != list.items.rend(); ++it)
        if (!it->sprite.empty()) (it <= splash ? above : below).insert(it->sprite);
    for (const std::string& drawn : above) below.erase(drawn);
    ASSERT_FALSE(below.empty()) << "the catalogue is built under the splash";
    const std::vector<std::string> opened = library->Opened();
    EXPECT_EQ(std::set<std::string>(opened.begin(), opened.end()), above);
    EXPECT_EQ(renderer.Sprites().TextureCount(), above.size());
    renderer.Draw(list, CanvasView::Fit(540, 960));
    EXPECT_EQ(library->Opened(), opened) << "a second frame opens nothing again";
    engine.reset();
    engine::log::CloseFile();
}

TEST(SpriteStart, SecondStartDrawsTheSamePixelsFromTheCache) {
    testing_sdl::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    const fs::path first = Shot(folder.Path(), data, "first", kCatalogueFrames);
    const auto written = CacheFiles(data);
    ASSERT_GT(written.size(), 5u) << "the catalogue's art is kept in the data folder";

    const fs::path second = Shot(folder.Path(), data, "second", kCatalogueFrames);
    EXPECT_TRUE(SamePixels(first, second));
    EXPECT_EQ(CacheFiles(data), written) << "nothing was rasterised again, so nothing was written again";
}

TEST(SpriteStart, DamagedCacheFilesAreRasterisedAgainAndDrawTheSame) {
    testing_sdl::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    const fs::path first = Shot(folder.Path(), data, "first", kCatalogueFrames);
    // A crash or a full disk left every cache file short, or one flipped byte in the largest.
    std::map<std::string, std::uintmax_t> sizes;
    std::string largest;
    for (const auto& [name, inode] : CacheFiles(data)) {
        sizes[name] = fs::file_size(data / kSpriteCacheFolder / name);
        if (largest.empty() || sizes[name] > sizes[largest]) largest = name;
    }
    for (const auto& [name, size] : sizes) {
        const fs::path file = data / kSpriteCacheFolder / name;
        std::string bytes = *engine::ReadText(file);
        if (name == largest) {
            bytes[bytes.size() / 2] ^= 0x5A;
        } else {
            bytes.resize(bytes.size() / 3);
        }
        ASSERT_TRUE(engine::WriteText(file, bytes));
    }

    const fs::path second = Shot(folder.Path(), data, "second", kCatalogueFrames);
    EXPECT_TRUE(SamePixels(first, second));
    for (const auto& [name, size] : sizes)
        EXPECT_EQ(fs::file_size(data / kSpriteCacheFolder / name), size) << name << " is whole again";
    const std::string log = engine::ReadText(data / engine::kLogFileName).value_or("");
    EXPECT_NE(log.find("is rasterised again"), std::string::npos);
}

}  // namespace
}  // namespace app::sdl
