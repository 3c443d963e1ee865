/*
 * Checks when analytics becomes ready, that a failed check is final for the run, and which objects
 * survive a catalogue reload or a new engine. Readiness comes in two steps: a worker finishes the
 * dependency check, then the manager reports it on a main-thread frame. Tests therefore either
 * wait for the worker alone or use WaitForAnalytics() before they look.
 */
#include "analytics/analytics_manager.h"

#include <gtest/gtest.h>

#include "analytics/ui_analytics_manager.h"
#include "core/manager_fixture.h"

namespace game {
namespace {

using namespace testing_support;
using engine::log::Level;

class AnalyticsManagerTest : public ManagerTest {};

TEST_F(AnalyticsManagerTest, ReadyOnceTheDependencyCheckSucceeds) {
    engine::log::Capture log;
    LoadCatalog();
    // Waits for the worker only. The flag is already set at this point, while the status and the
    // log line need the frame that follows.
    analytics_->WaitForDependencyCheck();
    // The worker has handed the outcome over; the main thread reports it on the next frame.
    EXPECT_TRUE(AnalyticsManager::analyticsInitialized());
    EXPECT_TRUE(analytics_->AnalyticsCollectionEnabled());
    engine_->Frame(engine::Engine::kStepSeconds);
    EXPECT_EQ(AnalyticsManager::_analyticsManager()->dependencyStatus(), engine::DependencyStatus::Available);
    EXPECT_EQ(log.Count(Level::Info, "Analytics started"), 1u);
}

TEST_F(AnalyticsManagerTest, FailedCheckLeavesAnalyticsOffForTheRun) {
    // Must be set before the catalogue loads, as loading it starts the check.
    analytics_->ForceDependencyStatus(engine::DependencyStatus::UnavailablePermission);
    engine::log::Capture log;
    LoadCatalog();
    WaitForAnalytics();
    EXPECT_FALSE(AnalyticsManager::analyticsInitialized());
    EXPECT_TRUE(log.Has(Level::Error, "UnavailablePermission")) << log.Text();
    UIAnalyticsManager::uiAnalyticsManager().setStory_ExitedEvent("x");
    UIAnalyticsManager::uiAnalyticsManager().setScreenEvent("Catalog_Screen");
    // Both an event with a parameter and a plain screen are dropped after the failure.
    EXPECT_TRUE(Events().empty());

    // A reloaded catalogue does not ask again.
    analytics_->ForceDependencyStatus(std::nullopt);
    engine_->Scenes().LoadScene(kCatalogSceneName);
    WaitForAnalytics();
    EXPECT_FALSE(AnalyticsManager::analyticsInitialized());
}

TEST_F(AnalyticsManagerTest, OneManagerAndOneSenderAcrossCatalogueReloads) {
    LoadCatalog();
    WaitForAnalytics();
    AnalyticsManager* manager = AnalyticsManager::_analyticsManager();
    // Kept only to compare addresses; it must not be dereferenced once the reload has destroyed
    // that sender.
    UIAnalyticsManager* sender = &UIAnalyticsManager::uiAnalyticsManager();
    engine_->Scenes().LoadScene(kCatalogSceneName);
    engine_->Frame(engine::Engine::kStepSeconds);
    engine_->Frame(engine::Engine::kStepSeconds);
    EXPECT_EQ(AnalyticsManager::_analyticsManager(), manager);
    EXPECT_EQ(engine_->FindObjectsOfType<AnalyticsManager>().size(), 1u);
    // The sender belongs to its scene: the new scene's sender takes the old one's place.
    EXPECT_EQ(engine_->FindObjectsOfType<UIAnalyticsManager>().size(), 1u);
    EXPECT_NE(&UIAnalyticsManager::uiAnalyticsManager(), sender);
    EXPECT_EQ(&UIAnalyticsManager::uiAnalyticsManager(), engine_->FindObjectOfType<UIAnalyticsManager>());
}

TEST_F(AnalyticsManagerTest, ReadyFlagDoesNotOutliveItsEngine) {
    LoadCatalog();
    WaitForAnalytics();
    ASSERT_TRUE(AnalyticsManager::analyticsInitialized());
    // Replaces the running engine. The ready flag and the manager pointer are static, so they have
    // to be reset with it or the next run would start out ready.
    StartEngine();
    EXPECT_FALSE(AnalyticsManager::analyticsInitialized());
    EXPECT_EQ(AnalyticsManager::_analyticsManager(), nullptr);
}

}  // namespace
}  // namespace game
