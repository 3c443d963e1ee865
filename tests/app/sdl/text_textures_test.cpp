// Rendered runs are cached per font file, size and text within a bound, and a font that does
// not open is reported and draws nothing rather than failing the frame.
#include "app/sdl/text_textures.h"

#include <gtest/gtest.h>

#include "engine/font.h"
#include "engine/log.h"
#include "offscreen_fixture.h"

namespace app::sdl {
namespace {

class TextTexturesTest : public testing::Test {
protected:
    SdlContext sdl_{false};
    OffscreenTarget target_{64, 64};
    engine::FreeTypeFonts fonts_;
    const std::string* regular_ = fonts_.FontFile({});
};

TEST_F(TextTexturesTest, KeepsTheMostRecentRunsUpToItsCapacity) {
    ASSERT_TRUE(regular_);
    TextTextures texts(target_.Renderer(), 2);
    const TextTextures::Run* hello = texts.Get(*regular_, 20, "Hello");
    ASSERT_TRUE(hello);
    EXPECT_GT(hello->width, 20);
    EXPECT_GT(hello->ascent, 10);
    SDL_Texture* helloTexture = hello->texture;
    EXPECT_EQ(texts.Get(*regular_, 20, "Hello")->texture, helloTexture);
    EXPECT_GT(texts.Get(*regular_, 40, "Hello")->width, hello->width);
    texts.Get(*regular_, 20, "Hello");  // used last: survives the next one
    texts.Get(*regular_, 20, "world");
    EXPECT_EQ(texts.Size(), 2u);
    EXPECT_EQ(texts.Get(*regular_, 20, "Hello")->texture, helloTexture);
}

TEST_F(TextTexturesTest, AFontThatDoesNotOpenIsReportedOnceAndDrawsNothing) {
    TextTextures texts(target_.Renderer());
    engine::log::Capture log;
    engine::log::SetEcho(false);
    EXPECT_EQ(texts.Get("/no/such/font.ttf", 20, "Hello"), nullptr);
    EXPECT_EQ(texts.Get("/no/such/font.ttf", 20, "Hello again"), nullptr);
    EXPECT_EQ(texts.Get(regular_ ? *regular_ : "", 20, ""), nullptr);
    engine::log::SetEcho(true);
    EXPECT_EQ(log.Count(engine::log::Level::Warning, "/no/such/font.ttf"), 1u) << log.Text();
}

}  // namespace
}  // namespace app::sdl
