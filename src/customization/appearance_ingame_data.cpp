// The in-chapter catalogue holder's single instance and lookups.
#include "customization/appearance_ingame_data.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/static_state.h"

namespace game {
namespace {

// Keeps one weak reference to the first component to wake, and answers catalogue lookups by
// position from a component's own lists. The shared lookup functions return an optional, and
// Answer turns a missing entry into a warning and an empty record. The reset callback empties the
// reference so that another component can take the place.
struct RunState {
    engine::Weak<PlayerInGameGetPlayerDataManager> instance;
    engine::StaticReset reset{[this] { instance.Reset(); }};
};
RunState& Run() {
    // Built on the first call and never moved, which the reset callback relies on because it
    // captures the state's address.
    static RunState state;
    return state;
}

template <class T>
T Answer(const std::optional<T>& found, const char* what, int index) {
    if (found) return *found;
    engine::log::Warning(fmt::format("PlayerInGameGetPlayerDataManager: no {} at position {}", what, index));
    return {};
}

}  // namespace

PlayerInGameGetPlayerDataManager* PlayerInGameGetPlayerDataManager::_playerIngameDataManager() {
    return Run().instance.Get();
}

void PlayerInGameGetPlayerDataManager::Awake() {
    // A component that wakes while the reference is filled leaves it alone, but its own lookups
    // still work.
    if (!Run().instance) Run().instance = this;
}

PlayerBodyToneData PlayerInGameGetPlayerDataManager::GetPlayerToneData(int indexValue) const {
    return Answer(ToneDataAt(_inGameGetPlayerNameSkinToneSO, indexValue), "skin tone", indexValue);
}

PlayerOutFitData PlayerInGameGetPlayerDataManager::GetPlayerOutFitData(int indexValue) const {
    return Answer(OutFitDataAt(_inGameGetPlayerNameOutfitSO, indexValue), "outfit", indexValue);
}

PlayerHairData PlayerInGameGetPlayerDataManager::GetPlayerHairData(int indexValue) const {
    return Answer(HairDataAt(_inGameGetPlayerNameHairSO, indexValue), "hair", indexValue);
}

}  // namespace game
