// The chapter feedback popup and the closing popup after it: the submit button's lock, the
// event it sends, the reward it grants once per opening, and what its exit opens.
#include "ui/chapter_feed_back_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/player_data_manager.h"
#include "engine/animator.h"
#include "engine/ui/input_field.h"
#include "ui/catalog_fixture.h"
#include "ui/chapter_end_pop_up_controller.h"

namespace game::testing_support {
namespace {

constexpr int kRatings = 4;

class ChapterFeedback : public CatalogTest {
protected:
    // The catalogue with the two popups added to its registry, past the splash, analytics on.
    void SetUp() override {
        CatalogTest::SetUp();
        OpenCatalog();
        WaitForAnalytics();
        auto& holder = *engine_->Find("InGameUI");
        auto& popups = *Registry()._popupController;
        feedback_ = &MakePopup<ChapterFeedBackController>(holder, "ChapterFeedbackPopup");
        auto& root = *feedback_->_root;
        for (int i = 0; i < kRatings; ++i)
            feedback_->buttonRatingBg.push_back(
                &root.CreateChild("Highlight" + std::to_string(i)).AddComponent<engine::Image>());
        feedback_->_submitButton = &root.CreateChild("Submit").AddComponent<engine::Button>();
        feedback_->_feedBackInputField = &root.CreateChild("Comment").AddComponent<engine::InputField>();
        popups._chapterFeedbackHandler = feedback_;
        end_ = &MakePopup<ChapterEndPopUpController>(holder, "ChapterEndPopup");
        popups._chapterEndPopUpController = end_;
        completed_ = ChapterFeedBackController::onFeedBackCompleted.Subscribe([this] { ++completions_; });
        gemsBefore_ = Game().Gems();
    }

    // The popup's out animation, so that it stays open for a moment after submit or close.
    void GiveOutAnimation() {
        auto& animator = feedback_->gameObject().AddComponent<engine::Animator>();
        engine::AnimationClip out{"out", 0.2, false, {}, {}};
        out.events.push_back({0.2, "OnPanelOutAnimComplete"});
        animator.AddClip(std::move(out));
        animator.AddTransition("out", "out");
        feedback_->_animator = &animator;
    }

    bool SubmitEnabled() const { return feedback_->_submitButton->interactable; }
    std::vector<bool> Highlights() const {
        std::vector<bool> on;
        for (const auto& image : feedback_->buttonRatingBg) on.push_back(image->gameObject().ActiveSelf());
        return on;
    }
    std::vector<nlohmann::ordered_json> FeedbackEvents() const {
        std::vector<nlohmann::ordered_json> found;
        for (auto& e : Events())
            if (e["event"] == kCustomerFeedBackEvent) found.push_back(e["params"]);
        return found;
    }
    game::Book& FirstBook() const { return Data()._catalogData->_stories.front()._books.front(); }

    ChapterFeedBackController* feedback_ = nullptr;
    ChapterEndPopUpController* end_ = nullptr;
    engine::Connection completed_;
    int completions_ = 0;
    int gemsBefore_ = 0;
};

TEST_F(ChapterFeedback, OpensWithNoRatingAndSubmitLockedUntilARatingIsChosen) {
    feedback_->EnterState();
    engine_->Advance(2.5);
    EXPECT_TRUE(feedback_->IsShown());
    EXPECT_EQ(Highlights(), std::vector<bool>(kRatings, false));
    EXPECT_FALSE(SubmitEnabled());
    EXPECT_EQ(Registry().OpenPopUp(), feedback_);

    feedback_->OnRatingButtonClick(2);
    feedback_->OnRatingButtonClick(1);
    // Lit up to the one picked, as stars are; a lower pick after a higher one puts the rest out.
    EXPECT_EQ(Highlights(), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(SubmitEnabled());
    EXPECT_EQ(feedback_->feedbackChoice, 1);
}

TEST_F(ChapterFeedback, SubmitSendsRatingAndCommentAndRewardsOncePerOpening) {
    GiveOutAnimation();
    const int reward = Data()._playerGameData->_chapterEndGemValue;
    ASSERT_GT(reward, 0);
    const std::string chapter = FirstBook()._chapters[static_cast<std::size_t>(FirstBook()._currentChapterIndex)]._chapterName;

    feedback_->EnterState();
    feedback_->OnRatingButtonClick(3);
    feedback_->_feedBackInputField->SetText("Loved the harbour scene");
    feedback_->OnSubmitButtonClick();
    feedback_->OnSubmitButtonClick();  // a second tap while the popup animates out
    feedback_->OnCloseButtonClick();
    engine_->Advance(0.5);
    EXPECT_FALSE(feedback_->IsShown());
    EXPECT_EQ(Game().Gems(), gemsBefore_ + reward);
    EXPECT_EQ(completions_, 1);

    // The next opening starts blank and locked; a comment alone unlocks it within a second, and
    // the rating left from before goes with it.
    feedback_->EnterState();
    EXPECT_TRUE(feedback_->_feedBackInputField->text.empty());
    engine_->Advance(1.5);
    EXPECT_FALSE(SubmitEnabled());
    feedback_->_feedBackInputField->SetText("More please");
    engine_->Advance(1.0);
    EXPECT_TRUE(SubmitEnabled());
    feedback_->_feedBackInputField->SetText("");
    engine_->Advance(1.5);
    EXPECT_TRUE(SubmitEnabled());  // once unlocked it stays so
    feedback_->OnSubmitButtonClick();
    engine_->Advance(0.5);

    EXPECT_EQ(Game().Gems(), gemsBefore_ + 2 * reward);
    auto sent = FeedbackEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].dump(), nlohmann::ordered_json({{"ChapterID", chapter},
                                                      {"FeedBackValue", "3"},
                                                      {"CustomerFeedbackText", "Loved the harbour scene"}})
                                  .dump());
    EXPECT_EQ(sent[1]["FeedBackValue"], "3");
    EXPECT_EQ(sent[1]["CustomerFeedbackText"], "");
}

TEST_F(ChapterFeedback, FirstSubmitWithoutCommentSendsRatingZeroAndEmptyText) {
    feedback_->EnterState();
    feedback_->OnRatingButtonClick(0);
    feedback_->OnSubmitButtonClick();
    auto sent = FeedbackEvents();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["FeedBackValue"], "0");
    EXPECT_EQ(sent[0]["CustomerFeedbackText"], "");
}

TEST_F(ChapterFeedback, CloseSendsNothingGivesNothingAndStillReportsCompletion) {
    feedback_->EnterState();
    feedback_->OnRatingButtonClick(2);
    feedback_->OnCloseButtonClick();
    EXPECT_FALSE(feedback_->IsShown());
    EXPECT_EQ(Game().Gems(), gemsBefore_);
    EXPECT_TRUE(FeedbackEvents().empty());
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(Registry().OpenPopUp(), nullptr);
    // Closing again (the back key after the popup is gone) does not report twice.
    feedback_->ExitState();
    EXPECT_EQ(completions_, 1);
}

TEST_F(ChapterFeedback, TheBooksLastChapterHandsOverToTheClosingPopup) {
    const int chapters = static_cast<int>(FirstBook()._chapters.size());
    struct Case { int index; bool wantEnd; };
    for (Case c : {Case{chapters, true}, Case{chapters - 1, false}, Case{1, false}}) {
        SCOPED_TRACE(c.index);
        FirstBook()._currentChapterIndex = c.index;
        feedback_->EnterState();
        feedback_->OnCloseButtonClick();
        EXPECT_EQ(end_->IsShown(), c.wantEnd);
        EXPECT_TRUE(Shown("BookPanel"));
        EXPECT_EQ(Registry().OpenPopUp(), c.wantEnd ? static_cast<UIPopUpBaseHandler*>(end_) : nullptr);
        end_->OnOkButtonClick();
        EXPECT_FALSE(end_->IsShown());
    }
}

// The chapter rated is the one just completed; a story asking before it records the completion
// rates the chapter still in progress.
TEST_F(ChapterFeedback, NamesTheChapterJustCompleted) {
    auto& book = FirstBook();
    const int chapters = static_cast<int>(book._chapters.size());
    struct Case { int index; bool chapterEnd; int want; };
    for (Case c : {Case{1, true, 0}, Case{chapters - 1, true, chapters - 2}, Case{chapters, true, chapters - 1},
                   Case{2, false, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.index << (c.chapterEnd ? " completed" : " in progress"));
        book._currentChapterIndex = c.index;
        Game().SetChapterEnd(c.chapterEnd);
        const std::size_t before = FeedbackEvents().size();
        feedback_->EnterState();
        feedback_->OnRatingButtonClick(4);
        feedback_->OnSubmitButtonClick();
        auto sent = FeedbackEvents();
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back()["ChapterID"], book._chapters[static_cast<std::size_t>(c.want)]._chapterName);
    }
}

}  // namespace
}  // namespace game::testing_support
