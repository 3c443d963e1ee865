// Lookups by position and the building of the collected lists from collected ids.
#include "customization/appearance_records.h"

#include <algorithm>
#include <cstddef>

namespace game {
namespace {

// Null when `index` is not a position of `list`: positions come from the progress file and
// from content, so a stale or damaged one must not reach past the end.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    // The sign is tested before the cast to an unsigned type. With 3 entries, positions 0 to 2
    // pass and 3 gives null.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// Appends the matching items in the order of the ids, not of the catalogue, so positions follow
// the order of collecting. An id without a match adds nothing, and a repeated id adds its item
// again. The catalogue and the collected list must be different vectors, since appending can
// invalidate the loop over the catalogue.
template <class Item, class IdOf>
void AppendCollected(const std::vector<Item>& catalogue, const std::vector<int>& ids, int total, IdOf idOf,
                     std::vector<Item>& collected) {
    // A negative total becomes 0 before the cast, which would otherwise make it huge. Ids 7, 3, 9
    // with total 2 give a count of 2, so 9 is left out; total 5 gives 3.
    const std::size_t count = std::min(ids.size(), static_cast<std::size_t>(std::max(total, 0)));
    for (std::size_t k = 0; k < count; ++k) {
        for (const Item& item : catalogue) {
            // The search goes on after a match, so catalogue items sharing an id are all appended.
            if (idOf(item) == ids[k]) collected.push_back(item);
        }
    }
}

}  // namespace

// A missing position gives nullopt rather than an empty record, so the caller can tell the two
// apart and log it.
std::optional<PlayerBodyToneData> ToneDataAt(const std::vector<PlayerSkinToneSO>& skinTones, int indexValue) {
    const PlayerSkinToneSO* tone = At(skinTones, indexValue);
    if (!tone) return std::nullopt;
    return PlayerBodyToneData{tone->_faceToneImage, tone->_lowerBodyToneImage, tone->_bodyToneDescription};
}

std::optional<PlayerHairData> HairDataAt(const std::vector<PlayerHairSO>& hairCollected, int indexValue) {
    const PlayerHairSO* hair = At(hairCollected, indexValue);
    if (!hair) return std::nullopt;
    return PlayerHairData{hair->_hairTitle, hair->_hairDescription, hair->_backHairImage, hair->_frontHairImage};
}

std::optional<PlayerOutFitData> OutFitDataAt(const std::vector<PlayerOutfitSO>& outFitCollected, int indexValue) {
    const PlayerOutfitSO* outfit = At(outFitCollected, indexValue);
    if (!outfit) return std::nullopt;
    return PlayerOutFitData{outfit->_bodyoutfitTitle, outfit->_bodyoutfitDescription, outfit->_outfitImage};
}

// Matches on _hairIndex, the same id CollectHair stores. Entries already in hairCollected stay, so
// a full rebuild has to start from an empty list.
void AppendCollectedHair(const std::vector<PlayerHairSO>& catalogue, const std::vector<int>& hairIds, int total,
                         std::vector<PlayerHairSO>& hairCollected) {
    AppendCollected(catalogue, hairIds, total, [](const PlayerHairSO& h) { return h._hairIndex; }, hairCollected);
}

void AppendCollectedOutFits(const std::vector<PlayerOutfitSO>& catalogue, const std::vector<int>& outFitIds,
                            int total, std::vector<PlayerOutfitSO>& outFitCollected) {
    AppendCollected(catalogue, outFitIds, total, [](const PlayerOutfitSO& o) { return o._outfitIndex; },
                    outFitCollected);
}

}  // namespace game
