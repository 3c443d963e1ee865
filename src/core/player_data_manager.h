// Owns the progress file "/PlayerData.json": copies it into the live records at creation (or
// creates it for a new player), derives every chapter's status, and writes the live records back
// whole. It never writes over a progress file it could not read before that file is set aside.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog.h"
#include "core/content_references.h"
#include "core/live_records.h"
#include "core/player_data.h"
#include "customization/appearance_records.h"
#include "engine/component.h"
#include "engine/event.h"

namespace game {

class PlayerDataManager final : public engine::Component {
public:
    /// Appended to the persistent data folder to name the progress file.
    static constexpr std::string_view kFileName = "/PlayerData.json";

    // Raised by WriteProgressFile after each write of the progress file it tried: false when the
    // system refused it (a full disk), in which case the last good file is still in place.
    static inline engine::StaticEvent<bool> onProgressFileWritten;

    /// A manager without content: it makes records with their initialisers when it is created
    /// and logs that content should have been given.
    PlayerDataManager() = default;
    /// A manager on the run's live records; the scene builders hand the same references to every
    /// manager they create, so a manager that reloads the file refreshes what all parts read.
    explicit PlayerDataManager(const ContentReferences& content);

    // The live state records (content references), never null once the manager was created.
    std::shared_ptr<PlayerCustomizationSO> _playerCustomizationData;
    std::shared_ptr<PlayerGameDataSO> _playerGameData;
    std::shared_ptr<CatalogSO> _catalogData;
    std::shared_ptr<PlayerFTUDataSO> _playerFTUData;
    std::vector<PlayerHairSO> _hairCollected;      // rebuilt from the collected ids at load
    std::vector<PlayerOutfitSO> _outFitCollected;  // rebuilt from the collected ids at load
    /// The live collected ids: content's starting ids until a file was loaded, then the file's.
    PlayerCustomizeDataIndex playerCustomizeDataIndex;
    PlayerBodyToneData _playerBodyToneData;  // copy of the last skin-tone lookup
    PlayerOutFitData _playerOutFitData;      // copy of the last outfit lookup
    PlayerHairData _playerHairData;          // copy of the last hair lookup
    std::string gameDataPath;                // set at creation

    /// The registered manager. Before any manager was created it answers with a stand-in that
    /// holds records with their initialisers, belongs to no scene, and never reads or writes the
    /// progress file (writing it would replace the player's progress with empty defaults); the
    /// first use logs one warning. A manager created later registers in its place.
    static PlayerDataManager& _playerDataManager();
    /// True when a manager created in a scene is registered.
    static bool HasRegisteredInstance();

    void SetDataPath();
    /// Loads the file into the live records, or sets up a new player and creates the file. A file
    /// that cannot be read or parsed is moved aside beside itself and the player starts anew.
    void LoadPlayerData();
    /// Writes the live records to the file (atomically); false, with a log line, when it failed.
    bool SavePlayerData();
    /// Writes a new player's file (atomically).
    bool SaveInventoryDataOnFileNotExist();
    PlayerData SavePlayerDataInFileFromSO();
    /// The new player's tree; also fills the collected lists from the live ids.
    PlayerData SavePlayerDataInGameDataOnFileNotExist();
    /// Copies a tree into the live records and derives every chapter's status. Entries beyond the
    /// catalogue are ignored; a current chapter outside the book is brought back into it.
    void LoadPlayerDataFromFileInSO(const PlayerData& data);

    void ResetPlayerCustomizationOnStart();
    void ResetPlayeGameDataOnStart();
    void ResetCatlogDataOnStart();

    /// Lookups by position; each keeps a copy of its answer. A position with no entry logs a
    /// warning and answers the previous copy.
    PlayerBodyToneData GetPlayerToneData(int indexValue);
    PlayerOutFitData GetPlayerOutFitData(int indexValue);
    PlayerHairData GetPlayerHairData(int indexValue);

    std::string TypeName() const override { return "PlayerDataManager"; }

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    void EnsureRecords();
    void StartAsNewPlayer();
    bool WriteProgressFile(const std::string& text);

    bool warnedNoPath_ = false;
};

}  // namespace game
