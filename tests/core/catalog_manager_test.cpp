/*
 * Gives one object both catalogue components in a running scene, instantiates it and looks for
 * both components on the copy.
 */
#include "core/catalog_manager.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace game {
namespace {

// The catalogue's anchors travel with their object when a scene template is copied.
TEST(CatalogManager, BothComponentsAreCopiedWithTheirObject) {
    engine::Engine engine;
    engine.Scenes().Register("CatalogScene", [](engine::Scene&) {});
    ASSERT_TRUE(engine.Scenes().LoadScene("CatalogScene"));
    // The load takes effect in a frame, so one runs before ActiveScene() is used; the object below
    // has to be created in the scene that is then active.
    engine.Frame(engine::Engine::kStepSeconds);
    engine::GameObject& original = engine.Scenes().ActiveScene()->CreateObject("Catalog");
    original.AddComponent<CatalogManager>();
    original.AddComponent<MVPCatalogManager>();

    engine::GameObject& copy = engine.Instantiate(original);
    EXPECT_NE(copy.GetComponent<CatalogManager>(), nullptr);
    EXPECT_NE(copy.GetComponent<MVPCatalogManager>(), nullptr);
    EXPECT_EQ(copy.GetComponent<CatalogManager>()->TypeName(), "CatalogManager");
}

}  // namespace
}  // namespace game
