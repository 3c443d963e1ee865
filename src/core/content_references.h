// The live state records of a run, loaded once from content and shared by every manager that
// reads them. Holding them by shared pointer lets each newly built scene hand the same records
// to its managers; nothing here reads files.
#pragma once

#include <memory>

#include "core/catalog.h"
#include "core/live_records.h"
#include "core/player_data.h"

namespace game {

struct ContentReferences {
    std::shared_ptr<PlayerGameDataSO> playerGameData;
    std::shared_ptr<PlayerCustomizationSO> playerCustomization;
    std::shared_ptr<PlayerFTUDataSO> playerFTUData;
    std::shared_ptr<CatalogSO> catalog;
    /// The collected ids a new player starts with (content's value for the player data manager).
    PlayerCustomizeDataIndex playerCustomizeDataIndex;

    /// Records with their initialisers only, as when content sets nothing.
    static ContentReferences Defaults() {
        return {std::make_shared<PlayerGameDataSO>(),
                std::make_shared<PlayerCustomizationSO>(),
                std::make_shared<PlayerFTUDataSO>(),
                std::make_shared<CatalogSO>(),
                {}};
    }

    /// True when every record is present.
    bool Complete() const { return playerGameData && playerCustomization && playerFTUData && catalog; }
};

}  // namespace game
