/*
 * Keeps the player's level progress in memory and writes it to a file whenever it is set. Awake
 * finds the path, loads, and only then subscribes, so bus queries are answered from the loaded
 * values. The setters change the record and save at once, while the getters read memory alone.
 * Nothing is written when the path is empty, as with in-memory storage, or once _saving is false,
 * because another game owns the folder or an unusable file could not be moved; play then goes on
 * from memory.
 */
#include "core/DataManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/save/PlayerDataFile.h"
#include "engine/Context.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/SetAside.h"

namespace Quillmarch {

void DataManager::Awake() {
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
    // An empty path is the sign for having no file; Load, Save and KeepStoredProgress all test for
    // it.
    return storage.inMemory() ? std::string() : storage.persistentDataPath() + PLAYER_DATA_FILE_NAME;
}

// Makes an empty record on first use, so callers need not check the optional.
PlayerData& DataManager::Record() {
    if (!currentPlayerData) currentPlayerData.emplace();
    return *currentPlayerData;
}

void DataManager::SetLevelFinished(int id) {
    Record().SaveFinishedLevel(id);
    // Must run before Save, which would overwrite a higher count in the file. The other setters
    // skip this step, so they can also lower the progress.
    KeepStoredProgress();
    Save();
}

// A count below zero would read back as a damaged save; the debug screen's jumps stop at none won.
void DataManager::SetTotalLevelsFinished(int num) {
    Record().SetTotalLevelsFinished(std::max(num, 0));
    Save();
}

// Replaces both numbers with a single save. Negatives become zero, as Load rejects them: (-1, 4)
// is stored as (0, 4).
void DataManager::SetProgress(int last, int total) {
    Record() = PlayerData(std::max(last, 0), std::max(total, 0));
    Save();
}

// The higher total wins, and the last level is the larger of the two. With 7 and 7 in memory and a
// last level of 5 and a total of 9 on disk, the record becomes 7 and 9. A file that is missing or
// cannot be decoded leaves the record alone.
void DataManager::KeepStoredProgress() {
    if (filePath.empty() || !_saving) return;
    std::string error;
    const auto bytes = engine::ReadWholeFile(filePath, error, MAX_FILE_BYTES);
    const std::optional<PlayerData> onDisk = bytes ? PlayerDataFile::Decode(*bytes, error) : std::nullopt;
    PlayerData& record = Record();
    if (!onDisk || onDisk->TotalLevelsFinished() <= record.TotalLevelsFinished()) return;
    record =
        PlayerData(std::max(record.LastLevelFinished(), onDisk->LastLevelFinished()), onDisk->TotalLevelsFinished());
    context().log.Warning("Player data " + filePath + " holds more levels won than this game knew of (another game " +
                          "saved there); keeping its progress.");
}

std::int32_t DataManager::GetLastLevelFinished() { return Record().LastLevelFinished(); }

std::int32_t DataManager::GetTotalLevelsFinished() { return Record().TotalLevelsFinished(); }

// Does not turn saving back on: where _saving is false, only the record in memory is reset.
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
    // Another game owns the folder and its save: read, never written, nor moved aside.
    if (!context().ownsDataFolder()) _saving = false;
    context().RemoveLeftoverTemps(filePath);
    std::error_code ec;
    // The error code keeps a failed search apart from a missing file. Taken for missing, an
    // existing save could be overwritten by the fresh one below.
    const bool exists = std::filesystem::exists(filePath, ec);
    if (ec) return Recover("its folder cannot be searched: " + ec.message());
    if (!exists) {
        // On a first start this creates the file, with the empty record that Record makes.
        Save();
        return;
    }
    std::string error;
    const auto bytes = engine::ReadWholeFile(filePath, error, MAX_FILE_BYTES);
    if (!bytes) return Recover("it cannot be read: " + error);
    std::optional<PlayerData> data = PlayerDataFile::Decode(*bytes, error);
    if (!data) return Recover(bytes->empty() ? std::string("it is empty") : error);
    // A file can decode properly and still hold counts that make no sense as progress, so they are
    // checked separately.
    if (data->LastLevelFinished() < 0 || data->TotalLevelsFinished() < 0) {
        return Recover("it holds a negative count: lastLevelFinished " + std::to_string(data->LastLevelFinished()) +
                       ", totalLevelsFinished " + std::to_string(data->TotalLevelsFinished()));
    }
    currentPlayerData = *data;
    // Holds what the file is known to contain; Save updates it only after a successful write.
    storedPlayerData = *data;
}

// Play starts from an empty record in every case; what differs is the fate of the file. Without
// the right to save it is left untouched, otherwise it is moved aside and a new one written.
void DataManager::Recover(const std::string& reason) {
    currentPlayerData = PlayerData();
    if (!_saving) {
        context().log.Warning("Player data " + filePath + " is unusable (" + reason +
                              "); playing from no levels won, without saving.");
        return;
    }
    std::string error;
    // The move has to succeed before Save, which writes to the same path and would destroy the old
    // contents.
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

// True means nothing is left to write, which includes having no file at all. False means saving is
// off or the write failed; the record stays in memory, and the next setter tries again if saving
// is on.
bool DataManager::Save() {
    if (filePath.empty()) return true;
    if (!_saving) return false;
    const std::vector<std::uint8_t> bytes = PlayerDataFile::Encode(Record());
    std::string error;
    if (engine::WriteFileAtomically(filePath, bytes, error)) {
        storedPlayerData = Record();
        return true;
    }
    context().log.Error("Could not save player data to " + filePath + ": " + error);
    return false;
}

}  // namespace Quillmarch
