// A chapter plays its effects as a reader meets them: rain that falls over the scene for its time
// and is said as "(rain)" in the terminal, a flash that comes after its delay and is gone in a
// moment, and nothing left once they are over.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/text/screen_text.h"
#include "content/game_boot.h"
#include "engine/boot.h"
#include "engine/headless/headless_driver.h"
#include "engine/log.h"
#include "engine/ui/draw_list.h"

namespace app::text {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChapter = R"(characters: Player
start: Start
var playerName = "Mira" public

== Start
save Start id 1 start
effect Rain after 0
Rain on the glass.
effect Flash after 0.5
Thunder, close enough to rattle the cups.
The end of the storm.
)";

class ChapterEffects : public testing::Test {
protected:
    void SetUp() override {
        engine::log::SetEcho(false);
        std::string pattern = (fs::path(testing::TempDir()) / "effects-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        fs::copy(STORY_CONTENT_DIR, folder_ / "content", fs::copy_options::recursive);
        fs::create_directory(folder_ / "data");
        std::ofstream(folder_ / "content" / "chapters" / "S1B1C1.story") << kChapter;
        const game::ContentPaths paths{folder_ / "content"};
        auto boot = [paths](const fs::path& data, std::shared_ptr<engine::WallClock> clock) {
            engine::BootOptions options;
            options.dataFolder = data;
            options.wallClock = std::move(clock);
            options.logToFile = false;
            return game::BootGame(std::move(options), paths);
        };
        driver_ = std::make_unique<engine::HeadlessDriver>(boot, folder_ / "data", engine::WallTime{});
        driver_->Advance(1);
        ASSERT_TRUE(driver_->GetEngine().Scenes().LoadScene("S1B1C1"));
        driver_->Advance(2.5);  // the start block runs two seconds after the load
    }
    void TearDown() override {
        driver_.reset();
        fs::remove_all(folder_);
        engine::log::SetEcho(true);
    }

    std::vector<std::string> Screen() { return ReadScreen(driver_->GetEngine()).lines; }
    bool Says(const std::string& line) {
        const auto lines = Screen();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The drawn pieces of an effect, by the caption its pieces are named after.
    std::vector<engine::DrawItem> Pieces(const std::string& caption) {
        std::vector<engine::DrawItem> out;
        for (engine::DrawItem& item : engine::BuildDrawList(driver_->GetEngine()).items)
            if (item.source && item.source->name().rfind(caption + " ", 0) == 0 && item.color.a > 0) out.push_back(item);
        return out;
    }

    fs::path folder_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

TEST_F(ChapterEffects, RainFallsForItsTimeAndAFlashComesAfterItsDelayAndEachIsSaid) {
    ASSERT_TRUE(Says("Rain on the glass.")) << testing::PrintToString(Screen());
    EXPECT_EQ(Screen().front(), "(rain)") << "said before the line it comes with";
    const std::vector<engine::DrawItem> drops = Pieces("rain");
    ASSERT_GT(drops.size(), 50u);
    EXPECT_TRUE(std::all_of(drops.begin(), drops.end(), [](const engine::DrawItem& d) { return d.rotation == -12; }))
        << "slanted as the wind drives it";
    driver_->Advance(0.1);
    const std::vector<engine::DrawItem> later = Pieces("rain");
    int fell = 0;
    for (const engine::DrawItem& drop : later) {
        const auto before = std::find_if(drops.begin(), drops.end(),
                                         [&](const engine::DrawItem& d) { return d.source == drop.source; });
        if (before != drops.end() && drop.rect.y < before->rect.y) ++fell;
    }
    EXPECT_GT(fell, static_cast<int>(later.size()) * 3 / 4) << "it falls (a few start again at the top)";

    driver_->TapScreen();
    driver_->Advance(0.3);
    EXPECT_FALSE(Says("(a flash)")) << "not before its half second";
    driver_->Advance(0.35);
    EXPECT_TRUE(Says("(a flash)")) << testing::PrintToString(Screen());
    ASSERT_EQ(Pieces("a flash").size(), 1u);
    EXPECT_EQ(Pieces("a flash").front().rect, (engine::Rect{0, 0, 1080, 1920})) << "over the whole screen";
    driver_->Advance(0.7);
    EXPECT_FALSE(Says("(a flash)"));
    EXPECT_TRUE(Pieces("a flash").empty());
    EXPECT_TRUE(Says("(rain)")) << "the rain goes on meanwhile";
    driver_->Advance(2);
    EXPECT_TRUE(Says("Thunder, close enough to rattle the cups.")) << testing::PrintToString(Screen());

    driver_->Advance(14);
    EXPECT_FALSE(Says("(rain)")) << testing::PrintToString(Screen());
    EXPECT_TRUE(Pieces("rain").empty());
    EXPECT_TRUE(Says("Thunder, close enough to rattle the cups.")) << "the story did not move on by itself";
}

}  // namespace
}  // namespace app::text
