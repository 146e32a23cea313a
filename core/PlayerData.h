#pragma once

#include <cstdint>
#include <limits>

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

    // A win of level `id`; winning the same level again counts again, up to the largest count.
    void SaveFinishedLevel(std::int32_t id);
    // Any value, also negative (the debug screen sets it freely).
    void SetTotalLevelsFinished(std::int32_t num) { _totalLevelsFinished = num; }

    friend bool operator==(const PlayerData&, const PlayerData&) = default;

private:
    std::int32_t _lastLevelFinished = 0;
    std::int32_t _totalLevelsFinished = 0;
};

// The number the player sees for the level after `won` wins: one more, or the largest number.
constexpr std::int32_t LevelNumberAfter(std::int32_t won) {
    return won < std::numeric_limits<std::int32_t>::max() ? won + 1 : won;
}

}  // namespace Quillmarch
