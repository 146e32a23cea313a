#include "tilemap/LevelsDatabase.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/services/Random.h"
#include "tilemap/RecordPlaces.h"

namespace Quillmarch {

namespace {
// Draws from the replay range before giving up; only a record placed above highestID in a wide
// range comes near it.
constexpr int kMaxReplayDraws = 1000;
}  // namespace

struct LevelsDatabase::Shelf {
    UnreadRecords source;
    std::mutex mutex;
    std::vector<bool> read;
    // The records accepted so far, in catalogue order, and the catalogue index of each.
    std::vector<std::shared_ptr<TilemapBase>> records;
    std::vector<std::size_t> at;
    std::optional<RecordPlaces> places;
    std::vector<std::string> problems;
    bool complete = false;
};

void LevelsDatabase::ReadOnDemand(UnreadRecords records) {
    _shelf = std::make_shared<Shelf>();
    _shelf->places.emplace(highestID);
    _shelf->read.assign(records.files.size(), false);
    _shelf->source = std::move(records);
}

std::vector<std::string> LevelsDatabase::ReadingProblems() const {
    const auto lock = Guard();
    return _shelf ? _shelf->problems : std::vector<std::string>();
}

std::unique_lock<std::mutex> LevelsDatabase::Guard() const {
    return _shelf ? std::unique_lock<std::mutex>(_shelf->mutex) : std::unique_lock<std::mutex>();
}

const std::vector<std::shared_ptr<TilemapBase>>& LevelsDatabase::Records() const {
    return _shelf ? _shelf->records : levels;
}

// The same checks of a record's place in the catalogue as reading the whole catalogue makes.
void LevelsDatabase::ReadEntry(std::size_t index) const {
    Shelf& shelf = *_shelf;
    if (shelf.read[index]) return;
    shelf.read[index] = true;
    const std::string& name = shelf.source.files[index];
    const std::string field = shelf.source.where + "levels[" + std::to_string(index) + "]: " + name;
    if (!shelf.places->FirstListing(name, field, shelf.problems)) return;
    auto level = shelf.source.read(index, shelf.problems);
    if (!level || !shelf.places->Admit(name, level->id, field, shelf.problems)) return;
    const auto place = std::upper_bound(shelf.at.begin(), shelf.at.end(), index);
    shelf.records.insert(shelf.records.begin() + (place - shelf.at.begin()), std::move(level));
    shelf.at.insert(place, index);
}

void LevelsDatabase::ReadAll() const {
    if (!_shelf || _shelf->complete) return;
    for (std::size_t i = 0; i < _shelf->read.size(); ++i) ReadEntry(i);
    _shelf->complete = true;
}

std::shared_ptr<TilemapBase> LevelsDatabase::FindRead(std::int32_t id) const {
    const auto& records = Records();
    const auto it = std::find_if(records.begin(), records.end(), [&](const auto& l) { return l && l->id == id; });
    return it == records.end() ? nullptr : *it;
}

std::shared_ptr<TilemapBase> LevelsDatabase::Find(std::int32_t id) const {
    if (auto level = FindRead(id); level || !_shelf || _shelf->complete) return level;
    const auto& files = _shelf->source.files;
    const auto own = std::find(files.begin(), files.end(), GetAssetFileName(id));
    if (own != files.end()) {
        ReadEntry(static_cast<std::size_t>(own - files.begin()));
        if (auto level = FindRead(id)) return level;
    }
    ReadAll();
    return FindRead(id);
}

std::shared_ptr<TilemapBase> LevelsDatabase::GetLevelCustom(std::int32_t id) const {
    const auto lock = Guard();
    return Find(id);
}

std::shared_ptr<TilemapBase> LevelsDatabase::GetLevel(std::int32_t id) const {
    if (testModeLevel) return testModeLevel;
    return GetLevelCustom(id);
}

std::shared_ptr<TilemapBase> LevelsDatabase::FirstLevel() const {
    const auto lock = Guard();
    // The first entry may be left out for a problem, so the first record accepted is only known
    // once every entry before it is read.
    if (_shelf) {
        for (std::size_t i = 0; i < _shelf->read.size() && _shelf->records.empty(); ++i) ReadEntry(i);
        if (!_shelf->records.empty()) {
            for (std::size_t i = 0; i < _shelf->at.front(); ++i) ReadEntry(i);
        }
    }
    const auto& records = Records();
    return records.empty() ? nullptr : records.front();
}

bool LevelsDatabase::IsActiveLevel(std::int64_t id) const {
    const auto& records = Records();
    const auto it = std::find_if(records.begin(), records.end(), [&](const auto& l) { return l && l->id == id; });
    return it != records.end() && (*it)->isActive;
}

std::int64_t LevelsDatabase::NextRecordIDAbove(std::int64_t id) const {
    std::int64_t next = static_cast<std::int64_t>(highestID) + 1;
    for (const auto& level : Records()) {
        if (level && level->id > id) next = std::min<std::int64_t>(next, level->id);
    }
    return next;
}

// The walk ends when an active level lies above lastID up to highestID, or, with a replay range
// that is not empty, is drawn from it or lies between minRestartLevel and highestID.
bool LevelsDatabase::CanReachActiveLevel(std::int32_t lastID) const {
    const bool replay = minRestartLevel < maxRestartLevel;
    for (const auto& level : Records()) {
        if (!level || !level->isActive) continue;
        const std::int32_t id = level->id;
        if (id > lastID && id <= highestID) return true;
        if (replay && id >= minRestartLevel && (id <= highestID || id < maxRestartLevel)) return true;
    }
    return false;
}

std::int32_t LevelsDatabase::MissingID() const {
    std::int32_t id = 0;
    while (FindRead(id)) --id;
    return id;
}

// A draw above the last active level up to highestID only climbs past highestID and draws again, so
// the draw leaves those ids out: the same odds for each level, without a draw that leads nowhere. Only
// a record placed above highestID, which a draw may hit directly, keeps the whole range.
std::int32_t LevelsDatabase::ReplayDrawEnd() const {
    std::int32_t lastActive = std::numeric_limits<std::int32_t>::min();
    for (const auto& level : Records()) {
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
    const auto lock = Guard();
    if (_shelf && !_shelf->complete) {
        // The level after the last one, when it is there to play, is the answer with no draw; any
        // other answer needs the whole catalogue.
        const std::int64_t next = std::int64_t{lastID} + 1;
        if (next <= highestID) {
            if (const auto level = Find(static_cast<std::int32_t>(next)); level && level->isActive) {
                return static_cast<std::int32_t>(next);
            }
        }
        ReadAll();
    }
    return NextLevelID(lastID, random);
}

std::int32_t LevelsDatabase::NextLevelID(std::int32_t lastID, engine::Random& random) const {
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
    const auto lock = Guard();
    ReadAll();
    for (std::int32_t i = 1;; ++i) {
        if (i > highestID) {
            ++highestID;
            SetTilemapDirty();
            return highestID;
        }
        if (!FindRead(i)) return i;
    }
}

std::string LevelsDatabase::GetAssetFileName(std::int32_t id) { return "Level_" + std::to_string(id) + ".json"; }

std::string LevelsDatabase::GetAssetPath(std::int32_t id) { return LEVELS_PATH + GetAssetFileName(id); }

bool LevelsDatabase::LevelExists(const TilemapBase& tilemapData) const {
    return GetLevelCustom(tilemapData.id) != nullptr;
}

}  // namespace Quillmarch
