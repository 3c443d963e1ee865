// The player name commands: the entry panel accepts a typed name once and ignores an empty one,
// a delayed rename reaches the character and its portrait object later, and a load without a
// variable leaves the name and lets the story go on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "customization/initial_customization_scene.h"
#include "engine/animator.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing_support::CustomizationTest;
using testing_support::StoryTranscript;

// Each test enters the chapter with a hidden name panel, starts one block with Run, and acts on
// the panel or steps time. The lines recorded in the story transcript show whether the command let
// the story continue, and with which name. Panel, Field and Button look their objects up anew on
// each call.
class PlayerName : public CustomizationTest {
protected:
    void SetUp() override {
        CustomizationTest::SetUp();
        EnterChapter("player_name.json", [](engine::Scene& scene) {
            engine::GameObject& panel = scene.CreateObject("NamePanel");
            panel.AddComponent<engine::Animator>();
            panel.CreateChild("NameFace").AddComponent<engine::Image>();
            panel.CreateChild("NameInput").AddComponent<engine::InputField>();
            panel.CreateChild("NameButton").AddComponent<engine::Button>();
            // Starts hidden so that a test can see the command open it.
            panel.SetActive(false);
        });
    }
    engine::GameObject& Panel() const { return *engine_->Find("NamePanel"); }
    // Passing true includes inactive objects, so the field is found even while the panel is
    // hidden.
    engine::InputField& Field() const { return *Panel().GetComponentInChildren<engine::InputField>(true); }
    engine::Button& Button() const { return *Panel().GetComponentInChildren<engine::Button>(true); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        // Keeps the text before the first '@': "hello Ada@..." becomes "hello Ada". Without an '@'
        // the whole line is kept.
        for (const auto& line : StoryTranscript()) lines.push_back(line.substr(0, line.find('@')));
        return lines;
    }
};

TEST_F(PlayerName, ATypedNameIsTakenOnceWhenTheKeyboardCloses) {
    Run("Ask");
    ASSERT_TRUE(Panel().ActiveSelf());
    EXPECT_TRUE(Field().IsFocused());
    EXPECT_EQ(engine_->Find("NameFace")->GetComponent<engine::Image>()->sprite, Looks()._playerSkinToneSo[0]._faceToneImage);
    EXPECT_TRUE(Panel().GetComponent<engine::Animator>()->IsTriggerSet("In"));

    Field().SetText("Ada");
    // Closing the keyboard submits the name by itself; the button is not needed.
    Field().DeactivateInputField();
    EXPECT_EQ(Player().nameText, "Ada");
    EXPECT_EQ(Game().PlayerName(), "Ada");
    EXPECT_TRUE(Panel().GetComponent<engine::Animator>()->IsTriggerSet("Out"));
    EXPECT_THAT(Lines(), ElementsAre("hello Ada"));

    Field().SetText("Bea");
    Button().Press();  // the command has moved on: its handler is gone
    EXPECT_EQ(Player().nameText, "Ada");
    EXPECT_THAT(Lines(), ElementsAre("hello Ada"));
}

TEST_F(PlayerName, AnEmptyNameKeepsThePanelWaiting) {
    Run("Ask");
    Button().Press();
    Field().DeactivateInputField();
    // Neither way of submitting may finish the command while the field is empty, and both must
    // leave it listening, since the button is used again below.
    EXPECT_TRUE(Lines().empty());
    Field().SetText("Cai");
    Button().Press();
    EXPECT_EQ(Player().nameText, "Cai");
    EXPECT_THAT(Lines(), ElementsAre("hello Cai"));
}

TEST_F(PlayerName, ADelayedRenameReachesTheCharacterAndItsPortraitObjectLater) {
    auto& stage = *engine_->Find("Stage")->GetComponent<PortraitControllerNewNew>();
    engine::GameObject& portrait = engine_->Find("Stage")->CreateChild("Mira");
    // The portrait shares the character's name and is listed on the stage, which is how the rename
    // can find it.
    stage.CharacterPrefabs().push_back(&portrait);
    auto& mira = *engine_->Find("Mira")->GetComponent<CharacterNew>();
    Run("Later");
    // The next line is spoken before any time passes, so the delay does not hold up the story.
    EXPECT_THAT(Lines(), ElementsAre("at once"));
    // The rename must fall between 1.9 s and 2.1 s after the block starts.
    Frames(1.9);
    EXPECT_EQ(mira.nameText, "Mira");
    Frames(0.2);
    EXPECT_EQ(mira.nameText, "Robin");
    EXPECT_EQ(Chart()->GetStringVariable("playerName"), "Robin");
    EXPECT_EQ(portrait.name(), "Robin");
}

TEST_F(PlayerName, ALoadWithoutAVariableKeepsTheNameAndGoesOn) {
    // Must exist before Run, so that the message logged during the block is counted.
    engine::log::Capture capture;
    Run("Load");
    EXPECT_EQ(capture.Count(engine::log::Level::Info, "No variable to load from"), 1u);
    EXPECT_EQ(Player().nameText, "Player");
    EXPECT_THAT(Lines(), ElementsAre("loaded"));
}

}  // namespace
}  // namespace game
