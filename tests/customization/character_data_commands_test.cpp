// The character data commands: the chapter start dresses the player from collected positions,
// the dress command changes the look a delay later and drops the portrait object, the
// expression refresh keeps the portrait list's length, and the reload keeps an empty layer empty.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "customization/initial_customization_scene.h"
#include "engine/log.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing_support::CustomizationTest;

class CharacterDataCommands : public CustomizationTest {
protected:
    // The base set-up has to come first, since it loads the content and the engine that entering a
    // chapter relies on.
    void SetUp() override {
        CustomizationTest::SetUp();
        EnterChapter("character_data.json");
    }
    // Looks the controller up on each call and dereferences it unchecked, so the chapter must have
    // been entered.
    PortraitControllerNewNew& Stage() const { return *engine_->Find("Stage")->GetComponent<PortraitControllerNewNew>(); }
};

TEST_F(CharacterDataCommands, TheChapterStartWearsTheCollectedHairAtTheSelectedPosition) {
    // Reversing the collected list makes its order differ from the catalogue's. Without that,
    // position 2 could give the same hair in both and the check against the catalogue would prove
    // nothing.
    std::reverse(Data()._hairCollected.begin(), Data()._hairCollected.end());  // collected in another order
    Looks()._hairSelectedIndex = 2;
    Looks()._bodyToneSelectedIndex = 2;
    Run("Start");
    EXPECT_EQ(Player().HairFrontImage(), Data()._hairCollected[2]._frontHairImage);
    EXPECT_NE(Player().HairFrontImage(), Looks()._playerHairSO[2]._frontHairImage);
    // The tone has no collected list, so its position counts along the catalogue directly.
    EXPECT_EQ(Player().FaceImage(), Looks()._playerSkinToneSo[2]._faceToneImage);
    EXPECT_EQ(Player().ClothImage(), Data()._outFitCollected[0]._outfitImage);
    EXPECT_EQ(Player().portraits.size(), Looks()._playerSkinToneSo[2].portratiSprites.size());
}

TEST_F(CharacterDataCommands, TheDressChangesADelayLaterAndThePortraitObjectIsRebuilt) {
    // The portrait is both a child of the stage and an entry in the controller's list. The command
    // has to clear both, or the list would keep a pointer to a destroyed object.
    engine::GameObject& old = engine_->Find("Stage")->CreateChild("Player");
    Stage().CharacterPrefabs().push_back(&old);
    Looks()._bodyToneSelectedIndex = 1;
    Run("Dress");
    EXPECT_EQ(testing_support::StoryTranscript().size(), 1u);  // the next command ran at once
    // The variable is still 0 right after the block starts, which shows that the change waits
    // while the story goes on.
    EXPECT_EQ(Chart()->GetIntegerVariable("dress"), 0);
    // At 60 steps a second, 1.1 seconds is 66 frames, a little more than one second.
    Frames(1.1);
    EXPECT_EQ(Chart()->GetIntegerVariable("dress"), 3);
    EXPECT_EQ(Player().HairBackImage(), Looks()._playerHairSO[1]._backHairImage);  // the catalogue at the tone's position
    EXPECT_EQ(Player().ClothImage(), Looks()._playerOutFitSo[1]._outfitImage);
    EXPECT_TRUE(Stage().CharacterPrefabs().empty());
    EXPECT_EQ(engine_->Find("Stage")->Find("Player"), nullptr);
}

TEST_F(CharacterDataCommands, ADressWithoutAVariableChangesNothing) {
    engine::log::Capture capture;
    // Remembers the hair sprite before the run, so the last check compares with what was worn and
    // not with a fixed name.
    const std::string worn = Player().HairBackImage();
    Run("DressWithoutVariable");
    Frames(0.1);
    EXPECT_EQ(capture.Count(engine::log::Level::Info, "No variable to save into"), 1u);
    EXPECT_EQ(Player().HairBackImage(), worn);
}

TEST_F(CharacterDataCommands, TheExpressionRefreshReplacesFacesInPlace) {
    // The length of this list decides how many faces are copied: two old entries give the first
    // two expressions of the tone, in order.
    Player().portraits = {"old_a", "old_b"};
    Looks()._bodyToneSelectedIndex = 1;
    Run("Expression");
    const auto& faces = Looks()._playerSkinToneSo[1].portratiSprites;
    EXPECT_THAT(Player().portraits, ElementsAre(faces[0].expressionImage, faces[1].expressionImage));
}

TEST_F(CharacterDataCommands, TheReloadLeavesAnEmptyOutfitEmptyAndDressesTheRest) {
    Player().SetHairBackImage("x");
    Player().SetHairFrontImage("x");
    Player().SetFaceImage("x");
    Player().SetBodyImage("x");
    // The empty outfit is the case under test. The other layers hold "x" because the reload
    // replaces layers that already have a sprite.
    Player().SetClothImage("");
    Run("Data");
    EXPECT_EQ(Player().ClothImage(), "");
    EXPECT_EQ(Player().HairBackImage(), Data()._hairCollected[0]._backHairImage);
    EXPECT_EQ(Player().BodyImage(), Looks()._playerSkinToneSo[0]._lowerBodyToneImage);
}

}  // namespace
}  // namespace game
