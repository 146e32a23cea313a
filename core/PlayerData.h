#pragma once

#include <cstdint>

namespace Quillmarch {

// The progress kept across runs. Stored as the .NET class `Quillmarch.PlayerData` (see
// save/PlayerDataFile.h), so the two fields keep their names and order.
class PlayerData {
public:
    PlayerData() = default;
    PlayerData(std::int32_t lastLevelFinished, std::int32_t totalLevelsFinished)
        : _lastLevelFinished(lastLevelFinished), _totalLevelsFinished(totalLevelsFinished) {}

    std::int32_t LastLevelFinished() const { return _lastLevelFinished; }
    std::int32_t TotalLevelsFinished() const { return _totalLevelsFinished; }

    // A win of level `id`; winning the same level again counts again.
    void SaveFinishedLevel(std::int32_t id);
    // Any value, also negative (the debug screen sets it freely).
    void SetTotalLevelsFinished(std::int32_t num) { _totalLevelsFinished = num; }

    friend bool operator==(const PlayerData&, const PlayerData&) = default;

private:
    std::int32_t _lastLevelFinished = 0;
    std::int32_t _totalLevelsFinished = 0;
};

}  // namespace Quillmarch
