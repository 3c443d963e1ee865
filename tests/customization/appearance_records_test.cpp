/*
 * Checks how collected lists are built from a catalogue and how one entry is turned into the
 * sprites and texts a panel shows. Collecting walks the first ids of the id list, up to a total,
 * and appends the matching catalogue entries, so the result follows the id order and not the
 * catalogue order. The lookups take a position in a list, not an id, and give an empty optional
 * when the position is outside it. Small catalogues are made from bare ids, and results are
 * reduced to ids again for comparing.
 */
#include "customization/appearance_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

std::vector<game::PlayerHairSO> HairCatalogue(std::vector<int> ids) {
    std::vector<game::PlayerHairSO> catalogue;
    for (int id : ids) {
        game::PlayerHairSO hair;
        hair._hairIndex = id;
        hair._hairTitle = "hair" + std::to_string(id);
        catalogue.push_back(hair);
    }
    return catalogue;
}

// Reduces a list to its ids in order, so a comparison covers order, repeats and length at once.
std::vector<int> Ids(const std::vector<game::PlayerHairSO>& list) {
    std::vector<int> ids;
    for (const auto& h : list) ids.push_back(h._hairIndex);
    return ids;
}

// The total limits how many of collectedIds are read, counted from the front.
struct CollectCase {
    const char* name;
    std::vector<int> catalogue;
    std::vector<int> collectedIds;
    int total;
    std::vector<int> want;
};
// In the first case a total of 4 reads 13, 10, 11 and 15 and leaves out 12. In the third, id 10
// matches two catalogue entries, so both are added before 11 and two ids give three items.
const CollectCase kCollectCases[] = {
    {"new_player_owns_first_four", {10, 11, 12, 13, 14, 15}, {13, 10, 11, 15, 12}, 4, {13, 10, 11, 15}},
    {"id_without_entry_adds_nothing", {10, 11, 12}, {10, 99, 12}, 3, {10, 12}},
    {"repeated_catalogue_id_is_collected_twice", {10, 11, 10}, {10, 11}, 2, {10, 10, 11}},
    {"total_past_the_id_list_stops_at_its_end", {10, 11}, {11}, 4, {11}},
    {"zero_or_negative_total_collects_nothing", {10}, {10}, -1, {}},
};

class CollectedHair : public testing::TestWithParam<CollectCase> {};

TEST_P(CollectedHair, FollowsCollectedIdsInCollectionOrder) {
    const auto& c = GetParam();
    std::vector<game::PlayerHairSO> collected;
    game::AppendCollectedHair(HairCatalogue(c.catalogue), c.collectedIds, c.total, collected);
    EXPECT_EQ(Ids(collected), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, CollectedHair, testing::ValuesIn(kCollectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CollectedLists, AppendKeepsWhatIsAlreadyThereAndOutfitsFollowTheSameRule) {
    std::vector<game::PlayerHairSO> hair = HairCatalogue({7});
    // The target list already holds 7. Appending keeps it in front, so a caller that wants a fresh
    // list must pass an empty one.
    game::AppendCollectedHair(HairCatalogue({1, 2}), {2, 1}, 2, hair);
    EXPECT_THAT(Ids(hair), ElementsAre(7, 2, 1));

    std::vector<game::PlayerOutfitSO> catalogue(3);
    for (int i = 0; i < 3; ++i) catalogue[static_cast<std::size_t>(i)]._outfitIndex = 20 + i;
    std::vector<game::PlayerOutfitSO> outfits;
    // The total of 2 is smaller than the three ids, so 22 and 20 are taken and 21 is left out.
    game::AppendCollectedOutFits(catalogue, {22, 20, 21}, 2, outfits);
    ASSERT_EQ(outfits.size(), 2u);
    EXPECT_EQ(outfits[0]._outfitIndex, 22);
    EXPECT_EQ(outfits[1]._outfitIndex, 20);
}

TEST(AppearanceLookups, CopyTheRightSpritesAndTexts) {
    game::PlayerSkinToneSO tone;
    tone._bodyToneDescription = "Honey";
    tone._faceToneImage = "face2";
    tone._lowerBodyToneImage = "body2";
    // Position 1 skips the default tone in front, so a lookup that took the first entry would fail
    // here.
    EXPECT_EQ(game::ToneDataAt({game::PlayerSkinToneSO{}, tone}, 1), (game::PlayerBodyToneData{"face2", "body2", "Honey"}));

    game::PlayerHairSO hair{"Bob", "Neat", 3, "bob_back", "bob_front"};
    EXPECT_EQ(game::HairDataAt({hair}, 0), (game::PlayerHairData{"Bob", "Neat", "bob_back", "bob_front"}));

    game::PlayerOutfitSO outfit{"Denim", "Faded", 1, "denim"};
    EXPECT_EQ(game::OutFitDataAt({outfit}, 0), (game::PlayerOutFitData{"Denim", "Faded", "denim"}));
}

TEST(AppearanceLookups, PositionOutsideTheListFindsNothing) {
    const std::vector<game::PlayerHairSO> two = HairCatalogue({1, 2});
    // With two entries the valid positions are 0 and 1, which makes 2 the first one past the end.
    for (int index : {-1, 2, 100}) EXPECT_EQ(game::HairDataAt(two, index), std::nullopt) << index;
    EXPECT_EQ(game::ToneDataAt({}, 0), std::nullopt);
    EXPECT_EQ(game::OutFitDataAt({}, 0), std::nullopt);
}

}  // namespace
