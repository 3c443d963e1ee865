// Scene loading: at once, asynchronously with activation held back, additive, and persistence.
#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

using engine::Engine;

// Loads two small scenes and checks which is active, which objects survive and what a load in
// progress reports. Each scene creates one root object, so finding that root tells whether the
// scene's objects are present. Load requests take effect in a later frame, so the tests step the
// engine between a request and its check.
class SceneTest : public testing::Test {
protected:
    void SetUp() override {
        engine.Scenes().Register("Menu", [](engine::Scene& s) { s.CreateObject("MenuRoot"); });
        engine.Scenes().Register("Chapter", [](engine::Scene& s) { s.CreateObject("ChapterRoot"); });
        engine.Scenes().SetBuildList({"Menu", "Chapter"});
        connection = engine.Scenes().sceneLoaded.Subscribe(
            [this](engine::Scene& s, engine::LoadSceneMode) { loaded.push_back(s.name()); });
    }
    Engine engine;
    engine::Connection connection;
    std::vector<std::string> loaded;
};

TEST_F(SceneTest, LoadingReplacesTheSceneButKeepsPersistentObjects) {
    // Index 0 is the first name in the build list, "Menu".
    engine.Scenes().LoadScene(0);
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Menu");
    // Must come before the next load: the root is then kept when "Chapter" replaces its scene.
    engine.Scenes().DontDestroyOnLoad(*engine.Find("MenuRoot"));
    engine.Scenes().LoadScene("Chapter");
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Menu");  // takes effect at the next frame
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Chapter");
    EXPECT_NE(engine.Find("MenuRoot"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu", "Chapter"}));
    EXPECT_FALSE(engine.Scenes().LoadScene("Nowhere"));
}

TEST_F(SceneTest, AsyncLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    engine.Scenes().LoadScene("Menu");
    engine.Frame(Engine::kStepSeconds);
    auto op = engine.Scenes().LoadSceneAsync("Chapter");
    ASSERT_TRUE(op);
    // Set before the first frame, so the load cannot activate during the six steps below and has
    // to stop at 0.9.
    op->SetAllowSceneActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        engine.Frame(Engine::kStepSeconds);
        progress.push_back(op->Progress());
    }
    EXPECT_FLOAT_EQ(progress.front(), 0.3f);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Menu");
    op->SetAllowSceneActivation(true);
    engine.Frame(Engine::kStepSeconds);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Chapter");
    // Not marked persistent here, so the root goes with its scene, unlike in the test above.
    EXPECT_EQ(engine.Find("MenuRoot"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
    engine.Scenes().LoadScene("Menu");
    // Both requests are made before a single frame, which carries out the two of them; the
    // additive one leaves "Menu" active.
    engine.Scenes().LoadScene("Chapter", engine::LoadSceneMode::Additive);
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Menu");
    EXPECT_NE(engine.Find("ChapterRoot"), nullptr);
    engine.Scenes().UnloadScene("Chapter");
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(engine.Find("ChapterRoot"), nullptr);
}

}  // namespace
