// The game booted headless on a generated content folder (the shipped catalogue with a generated
// chapter 1 of a few knots), for journeys through the real chapter scene.
#pragma once

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/game_boot.h"
#include "e2e/journey_fixture.h"
#include "engine/files.h"
#include "tools/chapter_generator.h"

namespace game::journey {

class GeneratedChapter : public GameJourney {
protected:
    GeneratedChapter() : GameJourney([this](const std::filesystem::path& data, std::shared_ptr<engine::WallClock> clock) {
        engine::BootOptions options;
        options.dataFolder = data;
        options.wallClock = std::move(clock);
        options.logToFile = false;
        return BootGame(std::move(options), ContentPaths{content_});
    }) {}

    void SetUp() override {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "generated-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        content_ = std::filesystem::path(pattern) / "content";
        ASSERT_EQ(WriteGeneratedContent(STORY_CONTENT_DIR, content_, 5), std::nullopt);
        GameJourney::SetUp();
    }
    void TearDown() override {
        GameJourney::TearDown();
        engine::DeleteRecursive(content_.parent_path());
    }

    // From the catalogue's first screen into chapter 1, as a player taps there.
    void OpenChapterOne() {
        driver_->Advance(3);
        ASSERT_TRUE(driver_->Tap("READ"));
        driver_->Advance(1);
        ASSERT_TRUE(driver_->Tap("PLAY"));
        driver_->Advance(4);
        ASSERT_EQ(driver_->GetEngine().Scenes().ActiveSceneName(), kGeneratedChapterScene);
    }
    // Taps the story on until `label` shows; false after 30 taps.
    bool TapUntilShown(const std::string& label) {
        for (int i = 0; i < 30 && !driver_->TextVisible(label); ++i) {
            driver_->TapScreen();
            driver_->Advance(1.5);
        }
        return driver_->TextVisible(label);
    }
    std::vector<engine::TranscriptEntry> Lines() const {
        std::vector<engine::TranscriptEntry> lines;
        for (const auto& e : driver_->TranscriptEntries())
            if (e.kind == engine::TranscriptKind::Line) lines.push_back(e);
        return lines;
    }

    std::filesystem::path content_;
};

}  // namespace game::journey
