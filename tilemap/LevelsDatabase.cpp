#include "tilemap/LevelsDatabase.h"

#include <algorithm>
#include <limits>

#include "engine/services/Random.h"

namespace Quillmarch {

namespace {
// Draws from the replay range before giving up; only a record placed above highestID in a wide
// range comes near it.
constexpr int kMaxReplayDraws = 1000;
}  // namespace

std::shared_ptr<TilemapBase> LevelsDatabase::GetLevelCustom(std::int32_t id) const {
    const auto it = std::find_if(levels.begin(), levels.end(), [&](const auto& l) { return l && l->id == id; });
    return it == levels.end() ? nullptr : *it;
}

std::shared_ptr<TilemapBase> LevelsDatabase::GetLevel(std::int32_t id) const {
    if (testModeLevel) return testModeLevel;
    return GetLevelCustom(id);
}

bool LevelsDatabase::IsActiveLevel(std::int64_t id) const {
    const auto it = std::find_if(levels.begin(), levels.end(), [&](const auto& l) { return l && l->id == id; });
    return it != levels.end() && (*it)->isActive;
}

std::int64_t LevelsDatabase::NextRecordIDAbove(std::int64_t id) const {
    std::int64_t next = static_cast<std::int64_t>(highestID) + 1;
    for (const auto& level : levels) {
        if (level && level->id > id) next = std::min<std::int64_t>(next, level->id);
    }
    return next;
}

// The walk ends when an active level lies above lastID up to highestID, or, with a replay range
// that is not empty, is drawn from it or lies between minRestartLevel and highestID.
bool LevelsDatabase::CanReachActiveLevel(std::int32_t lastID) const {
    const bool replay = minRestartLevel < maxRestartLevel;
    for (const auto& level : levels) {
        if (!level || !level->isActive) continue;
        const std::int32_t id = level->id;
        if (id > lastID && id <= highestID) return true;
        if (replay && id >= minRestartLevel && (id <= highestID || id < maxRestartLevel)) return true;
    }
    return false;
}

std::int32_t LevelsDatabase::MissingID() const {
    std::int32_t id = 0;
    while (GetLevelCustom(id)) --id;
    return id;
}

// A draw above the last active level up to highestID only climbs past highestID and draws again, so
// the draw leaves those ids out: the same odds for each level, without a draw that leads nowhere. Only
// a record placed above highestID, which a draw may hit directly, keeps the whole range.
std::int32_t LevelsDatabase::ReplayDrawEnd() const {
    std::int32_t lastActive = std::numeric_limits<std::int32_t>::min();
    for (const auto& level : levels) {
        if (!level || !level->isActive) continue;
        if (level->id > highestID && level->id >= minRestartLevel && level->id < maxRestartLevel) {
            return maxRestartLevel;
        }
        if (level->id <= highestID) lastActive = std::max(lastActive, level->id);
    }
    if (lastActive < minRestartLevel) return maxRestartLevel;
    return static_cast<std::int32_t>(std::min<std::int64_t>(maxRestartLevel, std::int64_t{lastActive} + 1));
}

std::int32_t LevelsDatabase::GetNextLevelID(std::int32_t lastID, engine::Random& random) const {
    if (!CanReachActiveLevel(lastID)) return MissingID();
    std::int64_t next = static_cast<std::int64_t>(lastID) + 1;
    const std::int32_t drawEnd = ReplayDrawEnd();
    int draws = 0;
    while (true) {
        if (next > highestID) {
            if (++draws > kMaxReplayDraws) return MissingID();
            next = random.Range(minRestartLevel, drawEnd);
        }
        if (IsActiveLevel(next)) return static_cast<std::int32_t>(next);
        // The ids up to the next record name no level, so the walk steps straight over them.
        next = NextRecordIDAbove(next);
    }
}

std::int32_t LevelsDatabase::GetNextID() {
    for (std::int32_t i = 1;; ++i) {
        if (i > highestID) {
            ++highestID;
            SetTilemapDirty();
            return highestID;
        }
        if (!GetLevelCustom(i)) return i;
    }
}

std::string LevelsDatabase::GetAssetFileName(std::int32_t id) { return "Level_" + std::to_string(id) + ".json"; }

std::string LevelsDatabase::GetAssetPath(std::int32_t id) { return LEVELS_PATH + GetAssetFileName(id); }

bool LevelsDatabase::LevelExists(const TilemapBase& tilemapData) const {
    return GetLevelCustom(tilemapData.id) != nullptr;
}

}  // namespace Quillmarch
