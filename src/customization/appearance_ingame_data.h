// Owns the in-chapter holders of appearance catalogues: the content record with its own three
// lists, and the scene component that answers lookups by catalogue position from its own lists.
// Nothing in the game reads them beyond the name-entry command keeping a reference to the component.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "customization/appearance_records.h"
#include "engine/component.h"
#include "engine/json_record.h"

namespace game {

/// A content record with its own catalogue lists (created empty).
struct InGamePlayerCustomizationSO {
    std::vector<PlayerHairSO> _playerHairSO;
    std::vector<PlayerOutfitSO> _playerOutFitSo;
    std::vector<PlayerSkinToneSO> _playerSkinToneSo;

    static constexpr auto Fields() {
        using R = InGamePlayerCustomizationSO;
        return std::tuple{engine::Field("_playerHairSO", &R::_playerHairSO),
                          engine::Field("_playerOutFitSo", &R::_playerOutFitSo),
                          engine::Field("_playerSkinToneSo", &R::_playerSkinToneSo)};
    }
};

class PlayerInGameGetPlayerDataManager : public engine::Cloneable<PlayerInGameGetPlayerDataManager> {
public:
    std::vector<PlayerHairSO> _inGameGetPlayerNameHairSO;
    std::vector<PlayerOutfitSO> _inGameGetPlayerNameOutfitSO;
    std::vector<PlayerSkinToneSO> _inGameGetPlayerNameSkinToneSO;

    /// The first one created in the run (a later one does not replace it), or nullptr.
    static PlayerInGameGetPlayerDataManager* _playerIngameDataManager();

    // Lookups by position in this component's own lists; a position with no entry logs a
    // warning and answers an empty record.
    PlayerBodyToneData GetPlayerToneData(int indexValue) const;
    PlayerOutFitData GetPlayerOutFitData(int indexValue) const;
    PlayerHairData GetPlayerHairData(int indexValue) const;

    std::string TypeName() const override { return "PlayerInGameGetPlayerDataManager"; }

protected:
    void Awake() override;
};

}  // namespace game
