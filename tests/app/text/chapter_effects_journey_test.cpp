// A chapter plays its effects as a reader meets them: rain that falls over the scene for its time
// and is said as "(rain)" in the terminal, a flash that comes after its delay and is gone in a
// moment, and nothing left once they are over; the first book's chapter 1 opens in the rain to its
// own morning music, and its night scene brings mist and the letter's music in over the morning's.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/text/screen_text.h"
#include "e2e/journey_fixture.h"
#include "content/game_boot.h"
#include "engine/boot.h"
#include "engine/headless/headless_driver.h"
#include "engine/log.h"
#include "engine/ui/draw_list.h"
#include "content/chapter_scene.h"
#include "engine/audio_source.h"
#include "flowchart/flowchart.h"
#include "flowchart/music_manager.h"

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
    void SetUp() override { Boot(kChapter); }
    void Boot(const char* chapter) {
        engine::log::SetEcho(false);
        folder_ = game::journey::CopyOfTheContent("effects");
        ASSERT_FALSE(folder_.empty());
        if (chapter) std::ofstream(folder_ / "content" / "chapters" / "S1B1C1.story") << chapter;
        driver_ = std::make_unique<engine::HeadlessDriver>(game::journey::BootOnContent(folder_ / "content"),
                                                           folder_ / "data", engine::WallTime{});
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

class FirstBookMoods : public ChapterEffects {
protected:
    void SetUp() override { Boot(nullptr); }  // the shipped chapter
    flowchart::MusicManager& Music() { return *flowchart::MusicManager::Find(driver_->GetEngine()); }
};

TEST_F(FirstBookMoods, TheLetterOpensInTheRainAndItsNightBringsMistAndItsOwnMusicOverTheMorning) {
    driver_->Advance(1);
    EXPECT_EQ(Screen().front(), "(rain)") << testing::PrintToString(Screen());
    EXPECT_EQ(Music().CurrentTrack(), "music_bakery_morning");

    // The night at the harbour, as the story reaches it.
    auto* chart = driver_->GetEngine().Scenes().ActiveScene()->FindDeep(game::kChapterFlowchartObject)
                      ->GetComponent<flowchart::Flowchart>();
    ASSERT_NE(chart, nullptr);
    chart->StopAllBlocks();
    ASSERT_TRUE(chart->ExecuteBlock("Midnight"));
    driver_->Advance(0.75);
    EXPECT_EQ(Music().CurrentTrack(), "music_letter_mystery");
    ASSERT_NE(Music().OutgoingSource(), nullptr);
    EXPECT_EQ(Music().OutgoingSource()->Clip(), "music_bakery_morning") << "the morning fades out under it";
    EXPECT_TRUE(Music().OutgoingSource()->IsPlaying());
    driver_->Advance(1);
    EXPECT_FALSE(Music().OutgoingSource()->IsPlaying());
    EXPECT_TRUE(Says("(mist)")) << testing::PrintToString(Screen());
}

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
