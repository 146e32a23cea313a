#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tilemap/TilemapBase.h"

namespace engine {
class Random;
}

namespace Quillmarch {

// The catalogue of level records and the rule that picks the level after a finished one.
class LevelsDatabase {
public:
    // Folder of the shipped level records, relative to the repository.
    static constexpr const char* LEVELS_PATH = "content/levels/";

    // In catalogue order; the first entry is the fallback level.
    std::vector<std::shared_ptr<TilemapBase>> levels;
    // The largest id handed out; levels have ids 1 to highestID.
    std::int32_t highestID = 0;
    // The replay range after highestID: from minRestartLevel up to, not including, maxRestartLevel.
    std::int32_t minRestartLevel = 5;
    std::int32_t maxRestartLevel = 8;
    // When set, every lookup by id yields this record.
    std::shared_ptr<TilemapBase> testModeLevel;

    // The id of the level to play after `lastID`. Walks upward past missing and inactive levels
    // and, beyond highestID, on from a random point of the replay range. When no active level
    // can be reached it answers an id that names no level.
    std::int32_t GetNextLevelID(std::int32_t lastID, engine::Random& random) const;
    // testModeLevel when set; otherwise the first record with this id, or null.
    std::shared_ptr<TilemapBase> GetLevel(std::int32_t id) const;
    // Authoring: the first record with this id, ignoring testModeLevel.
    std::shared_ptr<TilemapBase> GetLevelCustom(std::int32_t id) const;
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
    bool CanReachActiveLevel(std::int32_t lastID) const;
    bool IsActiveLevel(std::int64_t id) const;
    std::int64_t NextRecordIDAbove(std::int64_t id) const;
    std::int32_t MissingID() const;
    std::int32_t ReplayDrawEnd() const;

    bool _dirty = false;
};

}  // namespace Quillmarch
