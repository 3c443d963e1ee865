// Sprite names and sizes read from the content folders' PNG headers and SVG attributes.
#include "engine/ui/sprite_library.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log.h"

namespace engine {
namespace {

const std::filesystem::path kSprites = std::filesystem::path(STORY_TEST_DATA) / "ui" / "sprites";

struct SizeCase {
    const char* name;
    Vec2 size;
};
const SizeCase kSizeCases[] = {
    {"wide", {40, 20}},                        // PNG header
    {"tall", {10, 30}},                        // PNG in a subfolder
    {"sized", {200, 240}},                     // width and height win over the viewBox
    {"boxed", {300, 150}},                     // viewBox only, comma separated
    {"inches", {96, 48}},                      // a width in inches, the height from the viewBox
};

class SpriteSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(SpriteSizes, AreReadWithoutDecoding) {
    log::SetEcho(false);
    SpriteLibrary library({kSprites});
    log::SetEcho(true);
    EXPECT_TRUE(library.Has(GetParam().name));
    EXPECT_EQ(library.NativeSize(GetParam().name), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteSizes, testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteLibrary, OpensAFileOnlyWhenItsSizeOrBytesAreAskedFor) {
    log::SetEcho(false);
    SpriteLibrary library({kSprites});
    log::SetEcho(true);
    EXPECT_EQ(library.Opened(), std::vector<std::string>{});
    library.NativeSize("wide");
    library.NativeSize("wide");
    ASSERT_TRUE(library.Bytes("sized"));
    EXPECT_NE(library.Bytes("sized")->find("<svg"), std::string::npos);
    EXPECT_EQ(library.Opened(), (std::vector<std::string>{"sized", "wide"}));
}

TEST(SpriteLibrary, ReportsUnreadableDuplicateAndUnknownSprites) {
    log::Capture capture;
    log::SetEcho(false);
    SpriteLibrary library({kSprites, kSprites / "missing"});
    // Files without a size stay drawable by name; the first of two files of one name wins.
    EXPECT_TRUE(library.Has("broken"));
    EXPECT_EQ(library.NativeSize("broken"), (Vec2{0, 0}));
    EXPECT_TRUE(library.Has("percent"));
    EXPECT_EQ(library.NativeSize("percent"), (Vec2{0, 0}));
    EXPECT_EQ(*library.File("sized"), kSprites / "portraits" / "sized.svg");
    EXPECT_FALSE(library.Has("notes"));
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"boxed", "broken", "inches", "percent", "sized", "tall", "wide"}));

    EXPECT_EQ(library.NativeSize("nope"), (Vec2{0, 0}));
    EXPECT_EQ(library.File("nope"), nullptr);
    EXPECT_FALSE(library.Has("nope"));
    log::SetEcho(true);
    EXPECT_EQ(capture.Count(log::Level::Warning, "unknown sprite \"nope\""), 1u) << capture.Text();
    EXPECT_TRUE(capture.Has(log::Level::Warning, "broken.png has no readable size"));
    EXPECT_TRUE(capture.Has(log::Level::Warning, "percent.svg has no readable size"));
    EXPECT_TRUE(capture.Has(log::Level::Warning, "\"sized\" is both"));
    EXPECT_TRUE(capture.Has(log::Level::Warning, "missing does not exist"));
}

}  // namespace
}  // namespace engine
