/*
 * Keeps the player's record in memory and mirrors it to a save file. Awake finds the path, loads
 * the record and subscribes; after that, bus events reach the setters, which change the record and
 * save at once, while queries are answered from memory. Load hands a file it cannot use to
 * Recover, which either moves it aside and saves a fresh record or turns saving off. An empty path
 * means a game kept in memory, for which Save reports success without touching the disk.
 */
#include "core/DataManager.h"

#include <filesystem>
#include <system_error>

#include "core/save/PlayerDataFile.h"
#include "engine/Context.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/SetAside.h"

namespace Quillmarch {

void DataManager::Awake() {
    // Comes before SubscribeToEvents, since a link without a bus makes no subscriptions.
    eventManager.Take(*this);
    filePath = FilePath();
    Load();
    SubscribeToEvents();
}

void DataManager::OnDestroy() { eventManager.EndSubscriptions(); }

void DataManager::SubscribeToEvents() {
    eventManager.On(&EventManager::OnSetLastLevelFinished, this, &DataManager::SetLevelFinished);
    eventManager.On(&EventManager::OnSetTotalLevelsFinished, this, &DataManager::SetTotalLevelsFinished);
    eventManager.On(&EventManager::OnSetProgress, this, &DataManager::SetProgress);
    eventManager.On(&EventManager::OnGetLastLevelFinished, this, &DataManager::GetLastLevelFinished);
    eventManager.On(&EventManager::OnGetTotalLevelsFinished, this, &DataManager::GetTotalLevelsFinished);
    eventManager.On(&EventManager::OnResetPlayerData, this, &DataManager::ResetPlayerData);
}

std::string DataManager::FilePath() const {
    const engine::StoragePaths& storage = context().storage;
    // The file name begins with its own slash, so none is added here.
    return storage.inMemory() ? std::string() : storage.persistentDataPath() + PLAYER_DATA_FILE_NAME;
}

PlayerData& DataManager::Record() {
    if (!currentPlayerData) currentPlayerData.emplace();
    return *currentPlayerData;
}

// The change stays in memory even if Save fails. Save writes the whole record, so the next one
// that succeeds carries it.
void DataManager::SetLevelFinished(int id) {
    Record().SaveFinishedLevel(id);
    Save();
}

void DataManager::SetTotalLevelsFinished(int num) {
    Record().SetTotalLevelsFinished(num);
    Save();
}

// Sets both numbers with one write, so the file never holds the new one beside the old other.
void DataManager::SetProgress(int last, int total) {
    Record() = PlayerData(last, total);
    Save();
}

std::int32_t DataManager::GetLastLevelFinished() { return Record().LastLevelFinished(); }

std::int32_t DataManager::GetTotalLevelsFinished() { return Record().TotalLevelsFinished(); }

// Leaves `_saving` as it is, so a reset does not write over a damaged save that Recover could not
// move.
void DataManager::ResetPlayerData() {
    filePath = FilePath();
    currentPlayerData = PlayerData();
    Save();
    context().log.Info("Player data was reset.");
}

void DataManager::Load() {
    if (filePath.empty()) {
        Record();
        return;
    }
    std::error_code ec;
    const bool exists = std::filesystem::exists(filePath, ec);
    // A failed check is not taken for a missing file, because Save would then write over whatever
    // is there.
    if (ec) return Recover("its folder cannot be searched: " + ec.message());
    if (!exists) {
        // On the first load there is no record yet; Save creates it through Record().
        Save();
        return;
    }
    std::string error;
    const auto bytes = engine::ReadWholeFile(filePath, error, MAX_FILE_BYTES);
    if (!bytes) return Recover("it cannot be read: " + error);
    std::optional<PlayerData> data = PlayerDataFile::Decode(*bytes, error);
    if (!data) return Recover(bytes->empty() ? std::string("it is empty") : error);
    currentPlayerData = *data;
    storedPlayerData = *data;
}

// Starts the fresh record before trying the move, so there is one to play with either way. Once
// `_saving` is off, nothing in this class turns it on again.
void DataManager::Recover(const std::string& reason) {
    currentPlayerData = PlayerData();
    std::string error;
    if (const auto aside = engine::SetAside(filePath, error)) {
        context().log.Warning("Player data " + filePath + " is unusable (" + reason + "); moved it to " +
                              aside->string() + " and started again from no levels won.");
        Save();
        return;
    }
    // Whatever it holds stays for the player to rescue: nothing is written over it.
    _saving = false;
    context().log.Warning("Player data " + filePath + " is unusable (" + reason + ") and could not be moved aside (" +
                          error + "); playing from no levels won without saving, so the file is kept as it is.");
}

bool DataManager::Save() {
    if (filePath.empty()) return true;
    if (!_saving) return false;
    const std::vector<std::uint8_t> bytes = PlayerDataFile::Encode(Record());
    std::string error;
    if (engine::WriteFileAtomically(filePath, bytes, error)) {
        // Updated only after the write succeeds, so after a failure it still matches the old file.
        storedPlayerData = Record();
        return true;
    }
    context().log.Error("Could not save player data to " + filePath + ": " + error);
    return false;
}

}  // namespace Quillmarch
