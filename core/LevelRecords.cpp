/*
 * Keeps the per-level records in a map that is filled once on waking. Queries are answered from
 * the map, while a win or an undo changes it and then rewrites the whole file. With an empty path
 * or `_saving` off, the map still counts for this run but nothing is written.
 */
#include "core/LevelRecords.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/Context.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Calendar.h"
#include "engine/services/SetAside.h"

namespace Quillmarch {

namespace {
constexpr int kTwoStarsOver = 2;
}

// With a par of 10, 10 moves give three stars, 12 give two and 13 give one.
int LevelRecords::Stars(int moves, std::optional<int> par) {
    if (!par) return 0;
    if (moves <= *par) return 3;
    return moves <= *par + kTwoStarsOver ? 2 : 1;
}

void LevelRecords::Awake() {
    if (!today) today = engine::TodayUtc;
    const engine::StoragePaths& storage = context().storage;
    _filePath = storage.inMemory() ? std::string() : storage.persistentDataPath() + FILE_NAME;
    // Another game owns the folder: its records are read, never written.
    if (!context().ownsDataFolder()) _saving = false;
    // Comes after the path and `_saving` are settled, because Recover tries to move a damaged file
    // only while `_saving` is on.
    Load();
}

void LevelRecords::Load() {
    if (_filePath.empty()) return;
    context().RemoveLeftoverTemps(_filePath);
    std::error_code ec;
    if (!std::filesystem::exists(_filePath, ec)) {
        // A missing file leaves `ec` clear and just means no records yet; a set `ec` means the
        // check itself failed.
        if (ec) Recover("its folder cannot be searched: " + ec.message());
        return;
    }
    std::string error;
    const auto bytes = engine::ReadWholeFile(_filePath, error, MAX_FILE_BYTES);
    if (!bytes) return Recover("it cannot be read: " + error);
    auto records = LevelRecordsFile::Decode(*bytes, error);
    if (!records) return Recover(error);
    _records = std::move(*records);
}

void LevelRecords::Recover(const std::string& reason) {
    _records.clear();
    if (!_saving) {
        context().log.Warning("Level records " + _filePath + " are unusable (" + reason + "); playing without them.");
        return;
    }
    std::string error;
    if (const auto aside = engine::SetAside(_filePath, error)) {
        context().log.Warning("Level records " + _filePath + " are unusable (" + reason + "); moved them to " +
                              aside->string() + " and started new ones.");
        return;
    }
    // Keeps Save from replacing the file that is still in place.
    _saving = false;
    context().log.Warning("Level records " + _filePath + " are unusable (" + reason +
                          ") and could not be moved aside (" + error +
                          "); they are kept as they are and not written this run.");
}

void LevelRecords::Save() {
    if (_filePath.empty() || !_saving) return;
    std::string error;
    if (!engine::WriteFileAtomically(_filePath, LevelRecordsFile::Encode(_records), error)) {
        context().log.Error("Could not save the level records to " + _filePath + ": " + error);
    }
}

void LevelRecords::RecordWin(int id, int moves, std::optional<int> par) {
    LevelRecord& record = _records[id];
    const int stars = Stars(moves, par);
    // An undo may have created the record before any win, so the first win sets the best whatever
    // the field holds.
    if (record.wins == 0 || moves < record.bestMoves) record.bestMoves = moves;
    // A later win with more moves, or without a par, does not lower the stars.
    record.stars = std::max(record.stars, stars);
    ++record.wins;
    if (record.firstWin.empty() && today) record.firstWin = today();
    Save();
}

void LevelRecords::RecordUndo(int id) {
    ++_records[id].undos;
    Save();
}

LevelRecord LevelRecords::Get(int id) const {
    // Uses find because [] would add an empty record, which the next save would write.
    const auto it = _records.find(id);
    return it == _records.end() ? LevelRecord{} : it->second;
}

}  // namespace Quillmarch
