// Steps the premium-choice journeys share: reading and crafting the progress file, entering a
// chapter from the book panel, leaving it through the back key, and reading a menu button's badge.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/game_manager.h"
#include "core/player_data.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/headless/headless_driver.h"
#include "engine/json_record.h"
#include "e2e/journey_fixture.h"

namespace game::journey {

inline PlayerData ReadProgress(const std::filesystem::path& folder) {
    PlayerData data;
    auto text = engine::ReadText(folder / "PlayerData.json");
    EXPECT_TRUE(text && engine::json::Read(*text, data)) << "the progress file cannot be read";
    return data;
}

/// A player who comes with a progress file of their own: the first run's file, changed by
/// `edit`, is what a new process boots on. The old process ends without its quit hooks, so it
/// cannot write its own file over the crafted one.
inline void RebootWithProgress(std::unique_ptr<engine::HeadlessDriver>& driver, const std::filesystem::path& folder,
                               const std::function<void(PlayerData&)>& edit) {
    driver->Advance(3);
    driver.reset();
    PlayerData data = ReadProgress(folder);
    edit(data);
    ASSERT_TRUE(engine::WriteAtomic(folder / "PlayerData.json", engine::json::WritePretty(data)));
    driver = std::make_unique<engine::HeadlessDriver>(BootRealGame, folder, std::chrono::system_clock::now());
}

inline std::string ActiveScene(engine::HeadlessDriver& driver) {
    return driver.GetEngine().Scenes().ActiveSceneName();
}

inline int Gems() { return GameManager::GameManager_() ? GameManager::GameManager_()->Gems() : -1; }

/// From the catalogue after boot: the book panel, then its play or resume button; the chapter
/// loads behind the loading screen and starts (or resumes) 2 s later.
inline ::testing::AssertionResult EnterChapter(engine::HeadlessDriver& driver, const std::string& button,
                                               const std::string& scene) {
    driver.Advance(3);
    if (!driver.TextVisible(button) && !driver.Tap("READ")) return ::testing::AssertionFailure() << "no READ button";
    driver.Advance(1);
    if (!driver.Tap(button)) return ::testing::AssertionFailure() << "no " << button << " button";
    driver.Advance(4);
    if (ActiveScene(driver) != scene)
        return ::testing::AssertionFailure() << "the active scene is " << ActiveScene(driver) << ", not " << scene;
    return ::testing::AssertionSuccess();
}

/// The device back key in a chapter: home to the catalogue's book panel.
inline ::testing::AssertionResult LeaveThroughBack(engine::HeadlessDriver& driver) {
    driver.Back();
    driver.Advance(3);
    if (ActiveScene(driver) != "CatalogScene")
        return ::testing::AssertionFailure() << "still in " << ActiveScene(driver) << " after the back key";
    return ::testing::AssertionSuccess();
}

/// Whether the price badge of the menu's option button `button` ("Option1") is shown.
inline bool BadgeShown(engine::HeadlessDriver& driver, const std::string& button) {
    engine::GameObject* option = driver.GetEngine().Find(button);
    engine::GameObject* badge = option ? option->FindDeep("PriceBadge") : nullptr;
    return badge && badge->ActiveInHierarchy();
}

}  // namespace game::journey
