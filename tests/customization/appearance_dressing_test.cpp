// Dressing a layered character from the stored positions, out-of-range positions included, and
// collecting new items.
#include "customization/appearance_dressing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "customization/character_new.h"

namespace game {
namespace {

using testing::ElementsAre;


// A catalogue of two tones, hair ids 10..15 and outfit ids 20..23, for a new player whose
// content id lists are hair [13, 10, 11, 15] and outfits [22, 20, 21].
struct Wardrobe {
    PlayerCustomizationSO looks;
    // The outfit ids come first in this initialiser and the hair ids second. Swapped, the hair
    // append would look for 22, 20 and 21 in a catalogue that holds 10 to 15 and find nothing.
    PlayerCustomizeDataIndex ids{{22, 20, 21}, {13, 10, 11, 15}};
    std::vector<PlayerHairSO> hairCollected;
    std::vector<PlayerOutfitSO> outFitCollected;

    Wardrobe() {
        // An entry's id differs from its position: id 10 stands at position 0 and id 12 at
        // position 2. The id is also part of the sprite name, so "back13" tells which entry
        // dressed the layer.
        for (int id = 10; id < 16; ++id)
            looks._playerHairSO.push_back(
                {"hair", "", id, "back" + std::to_string(id), "front" + std::to_string(id)});
        for (int id = 20; id < 24; ++id) looks._playerOutFitSo.push_back({"outfit", "", id, "cloth" + std::to_string(id)});
        for (int tone = 1; tone <= 2; ++tone) {
            PlayerSkinToneSO skin;
            const std::string t = std::to_string(tone);
            skin._faceToneImage = "face" + t + "_neutral";
            skin._lowerBodyToneImage = "body" + t;
            // The order of this list matters, because the new player test expects the portraits as
            // neutral first and happy second.
            skin.portratiSprites = {{ExpressionType::Neutral, "face" + t + "_neutral"},
                                    {ExpressionType::Happy, "face" + t + "_happy"}};
            looks._playerSkinToneSo.push_back(skin);
        }
        // The reset has to come before the two appends. It sets the totals they read, 4 hair
        // styles and 3 outfits, which decide how many ids are collected from the front of the
        // lists.
        looks.RestPlayerCustomizationSOData();
        AppendCollectedHair(looks._playerHairSO, ids._hairCustomizationIndex, looks._totalHairCollected, hairCollected);
        AppendCollectedOutFits(looks._playerOutFitSo, ids._outFitCustomizationIndex, looks._totalOutfitCollected,
                               outFitCollected);
    }
    // Hair and outfit positions count along the collected lists, while the tone position counts
    // along the catalogue in looks.
    AppearanceSelection Selection() const { return {looks, hairCollected, outFitCollected}; }
};

// Puts one marker sprite on the layers and in the portrait list. A layer that still shows the
// marker after dressing was left alone, and a layer that differs was written.
CharacterNew Dressed(const std::string& sprite) {
    CharacterNew character;
    character.nameText = "Player";
    character.hairBackImage = character.hairFrontImage = character.faceImage = character.bodyImage =
        character.clothImage = sprite;
    character.portraits = {sprite};
    return character;
}

TEST(AppearanceDressing, ANewPlayerWearsTheFirstContentIdsWithTheFirstTone) {
    Wardrobe wardrobe;
    CharacterNew player = Dressed("old");
    EXPECT_TRUE(DressFromSelection(player, wardrobe.Selection()));
    // Hair position 0 picks the first collected id, 13, and not the first catalogue entry, which
    // has id 10. In the same way outfit position 0 gives id 22.
    EXPECT_EQ(player.HairBackImage(), "back13");
    EXPECT_EQ(player.HairFrontImage(), "front13");
    EXPECT_EQ(player.ClothImage(), "cloth22");
    EXPECT_EQ(player.FaceImage(), "face1_neutral");
    EXPECT_EQ(player.BodyImage(), "body1");
    EXPECT_THAT(player.portraits, ElementsAre("face1_neutral", "face1_happy"));
    EXPECT_EQ(wardrobe.hairCollected.size(), 4u);
    EXPECT_EQ(wardrobe.outFitCollected.size(), 3u);
}

// A position with no entry (a damaged progress file, a shrunk catalogue) leaves that step's layers.
struct OutOfRangeCase {
    // The three want flags say which steps find an entry. They are independent, so one bad
    // position must not stop the other two steps.
    const char* name;
    int tone, hair, outfit;
    bool wantHair, wantOutfit, wantTone;
};
// With four hair styles, three outfits and two tones, the last valid positions are 3, 2 and 1.
// Hair 4 and tone 2 are therefore just past the end, while hair 3 and outfit 2 in the same table
// must still dress.
const OutOfRangeCase kOutOfRange[] = {
    {"hair_past_the_collected_list", 1, 4, 2, false, true, true},
    {"negative_outfit", 0, 3, -1, true, false, true},
    {"tone_past_the_catalogue", 2, 0, 0, true, true, false},
    {"everything_negative", -1, -1, -1, false, false, false},
};
class DressingPositions : public testing::TestWithParam<OutOfRangeCase> {};

TEST_P(DressingPositions, AMissingEntryKeepsItsLayersAndTheOtherStepsStillDress) {
    const auto& c = GetParam();
    Wardrobe wardrobe;
    wardrobe.looks._bodyToneSelectedIndex = c.tone;
    wardrobe.looks._hairSelectedIndex = c.hair;
    wardrobe.looks._outfitSelectedIndex = c.outfit;
    CharacterNew player = Dressed("old");
    // The result is true when the three steps all found an entry. One missing entry makes it false
    // even though the others were dressed.
    EXPECT_EQ(DressFromSelection(player, wardrobe.Selection()), c.wantHair && c.wantOutfit && c.wantTone);
    // Both hair halves come from the same entry, so they change together or stay together.
    EXPECT_EQ(player.HairBackImage() != "old", c.wantHair);
    EXPECT_EQ(player.HairFrontImage() != "old", c.wantHair);
    EXPECT_EQ(player.ClothImage() != "old", c.wantOutfit);
    EXPECT_EQ(player.FaceImage() != "old", c.wantTone);
    EXPECT_EQ(player.BodyImage() != "old", c.wantTone);
    // The portrait list belongs to the tone step: it is replaced along with face and body, or
    // keeps its single marker.
    EXPECT_EQ(player.portraits == std::vector<std::string>{"old"}, !c.wantTone);
}

INSTANTIATE_TEST_SUITE_P(Cases, DressingPositions, testing::ValuesIn(kOutOfRange),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AppearanceDressing, ACollectedHairGoesLastAndBecomesTheSelection) {
    Wardrobe wardrobe;
    // Starting from a selection other than 0 or 4 shows that collecting overwrites it.
    wardrobe.looks._hairSelectedIndex = 1;
    CollectHair(wardrobe.looks, wardrobe.ids, wardrobe.hairCollected, wardrobe.looks._playerHairSO[2]);  // id 12
    EXPECT_EQ(wardrobe.looks._totalHairCollected, 5);
    EXPECT_EQ(wardrobe.looks._hairSelectedIndex, 4);  // the old total
    EXPECT_THAT(wardrobe.ids._hairCustomizationIndex, ElementsAre(13, 10, 11, 15, 12));
    std::vector<int> order;
    for (const auto& hair : wardrobe.hairCollected) order.push_back(hair._hairIndex);
    EXPECT_THAT(order, ElementsAre(13, 10, 11, 15, 12));

    // The outfit total was 3, so the new outfit lands at position 3 and that becomes the
    // selection.
    CollectOutfit(wardrobe.looks, wardrobe.ids, wardrobe.outFitCollected, wardrobe.looks._playerOutFitSo[3]);  // id 23
    EXPECT_EQ(wardrobe.looks._outfitSelectedIndex, 3);
    EXPECT_THAT(wardrobe.ids._outFitCustomizationIndex, ElementsAre(22, 20, 21, 23));

    CharacterNew player = Dressed("old");
    // Dressing goes through the new selections: hair position 4 holds id 12 and outfit position 3
    // holds id 23.
    DressFromSelection(player, wardrobe.Selection());
    EXPECT_EQ(player.HairBackImage(), "back12");
    EXPECT_EQ(player.ClothImage(), "cloth23");

    // A reset browses the first four and three again; the collected items stay in the lists.
    wardrobe.looks.RestPlayerCustomizationSOData();
    EXPECT_EQ(wardrobe.looks._totalHairCollected, 4);
    EXPECT_EQ(wardrobe.hairCollected.size(), 5u);
}

}  // namespace
}  // namespace game
