#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tilemap/TilemapBase.h"

namespace engine {
class Random;
}

namespace Quillmarch {

// A catalogue's record files, read one by one as the game first needs them: a run that plays one
// level reads only its record (and the one behind the title screen).
struct UnreadRecords {
    // In catalogue order.
    std::vector<std::string> files;
    // Reads the record of files[index]; null with its problems added to `problems`.
    std::function<std::shared_ptr<TilemapBase>(std::size_t index, std::vector<std::string>& problems)> read;
    // Put before the problems of a record's place in the catalogue ("<catalogue file>: ").
    std::string where;
};

// The catalogue of level records and the rule that picks the level after a finished one.
// Its lookups may be shared by games on several threads.
class LevelsDatabase {
public:
    // Folder of the shipped level records, relative to the repository.
    static constexpr const char* LEVELS_PATH = "content/levels/";

    // In catalogue order; the first entry is the fallback level. With records read on demand,
    // only those read so far: use the lookups below.
    std::vector<std::shared_ptr<TilemapBase>> levels;
    // The largest id handed out; levels have ids 1 to highestID.
    std::int32_t highestID = 0;
    // The replay range after highestID: from minRestartLevel up to, not including, maxRestartLevel.
    std::int32_t minRestartLevel = 5;
    std::int32_t maxRestartLevel = 8;
    // When set, every lookup by id yields this record.
    std::shared_ptr<TilemapBase> testModeLevel;
    // The test-mode record came from a level link: winning it leaves the catalogue's progress as
    // it was, so a friend's level never moves the player on or back.
    bool testModeLevelShared = false;

    // The id of the level to play after `lastID`. Walks upward past missing and inactive levels
    // and, beyond highestID, on from a random point of the replay range. When no active level
    // can be reached it answers an id that names no level.
    std::int32_t GetNextLevelID(std::int32_t lastID, engine::Random& random) const;
    // testModeLevel when set; otherwise the first record with this id, or null.
    std::shared_ptr<TilemapBase> GetLevel(std::int32_t id) const;
    // Authoring: the first record with this id, ignoring testModeLevel.
    std::shared_ptr<TilemapBase> GetLevelCustom(std::int32_t id) const;
    // The first record of the catalogue, the fallback level; null when there is none.
    std::shared_ptr<TilemapBase> FirstLevel() const;

    // From now on the records are read from `records` when first needed, instead of `levels`;
    // set highestID first.
    void ReadOnDemand(UnreadRecords records);
    // What was wrong with the records read on demand so far (the file and the field each), in
    // the order found; a record with a problem is left out, as a whole catalogue read leaves it.
    std::vector<std::string> ReadingProblems() const;
    // Authoring: the smallest free id up to highestID, or else highestID raised by one.
    std::int32_t GetNextID();
    // Authoring: "Level_<id>.json", the file name of the record with this id.
    static std::string GetAssetFileName(std::int32_t id);
    // Authoring: LEVELS_PATH followed by the file name.
    static std::string GetAssetPath(std::int32_t id);
    // Authoring: whether some record has the same id.
    bool LevelExists(const TilemapBase& tilemapData) const;
    // Authoring: marks the catalogue as changed so that the tools save it.
    void SetTilemapDirty() { _dirty = true; }
    bool IsDirty() const { return _dirty; }

private:
    struct Shelf;
    // Locks the records read on demand; no lock when all were read at load.
    std::unique_lock<std::mutex> Guard() const;
    // The first record read with this id; with records unread, its own file is read first
    // (Level_<id>.json), then every other one.
    std::shared_ptr<TilemapBase> Find(std::int32_t id) const;
    std::shared_ptr<TilemapBase> FindRead(std::int32_t id) const;
    void ReadEntry(std::size_t index) const;
    void ReadAll() const;
    // `levels`, or the records read on demand so far.
    const std::vector<std::shared_ptr<TilemapBase>>& Records() const;
    std::int32_t NextLevelID(std::int32_t lastID, engine::Random& random) const;
    bool CanReachActiveLevel(std::int32_t lastID) const;
    bool IsActiveLevel(std::int64_t id) const;
    std::int64_t NextRecordIDAbove(std::int64_t id) const;
    std::int32_t MissingID() const;
    std::int32_t ReplayDrawEnd() const;

    bool _dirty = false;
    // Shared by copies, which then read each record once between them.
    std::shared_ptr<Shelf> _shelf;
};

}  // namespace Quillmarch
