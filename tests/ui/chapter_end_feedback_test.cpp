// The story command that asks for feedback inside a chapter: the story waits on the popup and
// carries on once it is closed, whether the player submitted or not.
#include "ui/chapter_end_feedback.h"

#include <gtest/gtest.h>

#include "core/story_scene_fixture.h"
#include "flowchart/flowchart_loader.h"
#include "ui/chapter_feed_back_controller.h"

namespace game::testing_support {
namespace {

// Runs a small story whose command opens the feedback popup, and checks that the story stops there
// until the popup closes. SetUp registers a chapter scene holding the popup and a flowchart read
// from a file, then enters it. The test starts the "Ask" block and closes the popup by submitting
// or by the close button, as the bool parameter says. The transcript shows how far the story got,
// and the gems show whether a reward was given.
class ChapterEndFeedbackCommand : public StoryTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        LoadCatalog();
        WaitForAnalytics();
        engine_->Scenes().Register("S1B1C1", [this](engine::Scene& scene) {
            auto& holder = scene.CreateObject("FeedbackPopup");
            auto& root = holder.CreateChild("Root");
            // Filled in when the scene is built, so popup_ is null until Enter has loaded the
            // chapter.
            popup_ = &holder.AddComponent<ChapterFeedBackController>();
            popup_->_root = &root;
            popup_->_submitButton = &root.CreateChild("Submit").AddComponent<engine::Button>();
            root.SetActive(false);
            auto& chart = scene.CreateObject("Chapter").AddComponent<flowchart::Flowchart>();
            auto registry = StoryRegistry();
            // Has to come before LoadFlowchart, which can create from the file only those commands
            // the registry knows.
            registry.RegisterCommand<ChapterEndFeedback>("ChapterEndFeedback");
            flowchart::LoadOptions options;
            // Looks objects up in this scene; the popup is created above so that it already exists
            // when the chart is loaded.
            options.findObject = flowchart::SceneObjectResolver(scene);
            EXPECT_TRUE(flowchart::LoadFlowchart(chart, StoryFile("chapter_feedback.json"), registry, options));
        });
        Enter("S1B1C1");
    }
    ChapterFeedBackController* popup_ = nullptr;
};

TEST_P(ChapterEndFeedbackCommand, WaitsOnThePopupAndCarriesOnWhenItCloses) {
    const bool submit = GetParam();
    const int gems = Game().Gems();
    Run("Ask");
    // Long enough for a story that did not wait to have reached its second line.
    engine_->Advance(3);
    ASSERT_TRUE(popup_->IsShown());
    EXPECT_EQ(StoryTranscript().size(), 1u);  // only "before": the story waits

    if (submit) {
        // A rating comes first because the popup keeps submit locked until there is one.
        popup_->OnRatingButtonClick(2);
        popup_->OnSubmitButtonClick();
    } else {
        popup_->OnCloseButtonClick();
    }
    engine_->Advance(0.1);
    EXPECT_FALSE(popup_->IsShown());
    ASSERT_EQ(StoryTranscript().size(), 2u);
    EXPECT_EQ(StoryTranscript()[1].substr(0, 5), "after");
    // Submitting adds the chapter-end reward once; closing must leave the balance as it was.
    EXPECT_EQ(Game().Gems(), gems + (submit ? Data()._playerGameData->_chapterEndGemValue : 0));
}

INSTANTIATE_TEST_SUITE_P(Closes, ChapterEndFeedbackCommand, testing::Bool(),
                         [](const auto& i) { return i.param ? std::string("submitted") : std::string("closed"); });

}  // namespace
}  // namespace game::testing_support
