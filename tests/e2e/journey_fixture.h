// A journey on the real content: the game booted headless on a fresh temporary data folder, with
// the stepped clock and a manual wall clock, played through the headless driver.
#pragma once

#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "content/game_boot.h"
#include "engine/analytics_service.h"
#include "engine/boot.h"
#include "engine/headless/headless_driver.h"
#include "engine/log.h"

namespace game::journey {

/// The game as storyctl boots it, on the content folder `content`: every service, the game's
/// scenes, the catalogue loading.
inline engine::HeadlessDriver::Boot BootOnContent(std::filesystem::path content) {
    return [paths = ContentPaths{std::move(content)}](const std::filesystem::path& folder,
                                                      std::shared_ptr<engine::WallClock> clock) {
        engine::BootOptions options;
        options.dataFolder = folder;
        options.wallClock = std::move(clock);
        options.logToFile = false;
        return BootGame(std::move(options), paths);
    };
}

/// The game as storyctl boots it, on the shipped content.
inline std::unique_ptr<engine::Engine> BootRealGame(const std::filesystem::path& folder,
                                                    std::shared_ptr<engine::WallClock> clock) {
    return BootOnContent(STORY_CONTENT_DIR)(folder, std::move(clock));
}

/// A fresh temporary folder named after `prefix`, holding "content" (a copy of the shipped
/// content, for a journey that edits it as an author or an update would) and an empty "data".
inline std::filesystem::path CopyOfTheContent(const std::string& prefix) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::path(testing::TempDir()) / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    const fs::path root = pattern;
    fs::copy(STORY_CONTENT_DIR, root / "content", fs::copy_options::recursive);
    fs::create_directory(root / "data");
    return root;
}

/// Replaces every `from` in `text` by `to`, as an edit of the content would; fails the test when
/// there is none.
inline void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    for (; at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

/// A journey on an edited copy of the content (CopyOfTheContent): the test edits content_ as an
/// author or an update would, then Start boots the game on it and data_; Stop ends the process
/// between two frames, as a phone ends an app in the background, and a later Start goes on from
/// what it left in data_.
class EditedContentJourney : public testing::Test {
protected:
    explicit EditedContentJourney(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        engine::log::SetEcho(false);
        root_ = CopyOfTheContent(prefix_);
        ASSERT_FALSE(root_.empty());
        content_ = root_ / "content";
        data_ = root_ / "data";
    }
    void TearDown() override {
        Stop();
        std::filesystem::remove_all(root_);
        engine::log::SetEcho(true);
    }

    void Start() {
        driver_ = std::make_unique<engine::HeadlessDriver>(BootOnContent(content_), data_,
                                                           std::chrono::system_clock::now());
    }
    void Stop() {
        if (!driver_) return;
        if (auto* analytics = driver_->GetEngine().Service<engine::AnalyticsService>())
            analytics->WaitForDependencyCheck();
        driver_.reset();
    }

    std::filesystem::path root_, content_, data_;
    std::unique_ptr<engine::HeadlessDriver> driver_;

private:
    std::string prefix_;
};

class GameJourney : public testing::Test {
protected:
    explicit GameJourney(engine::HeadlessDriver::Boot boot = BootRealGame) : boot_(std::move(boot)) {}

    void SetUp() override {
        engine::log::SetEcho(false);
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "journey-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        driver_ = std::make_unique<engine::HeadlessDriver>(boot_, folder_, std::chrono::system_clock::now());
    }
    void TearDown() override {
        if (driver_) {
            if (auto* analytics = driver_->GetEngine().Service<engine::AnalyticsService>())
                analytics->WaitForDependencyCheck();
        }
        driver_.reset();
        std::filesystem::remove_all(folder_);
        engine::log::SetEcho(true);
    }

    std::filesystem::path folder_;
    std::unique_ptr<engine::HeadlessDriver> driver_;

private:
    engine::HeadlessDriver::Boot boot_;
};

}  // namespace game::journey
