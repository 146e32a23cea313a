#include "core/PlayerData.h"

namespace Quillmarch {

void PlayerData::SaveFinishedLevel(std::int32_t id) {
    _lastLevelFinished = id;
    // Wraps instead of overflowing after 2^31 wins.
    _totalLevelsFinished = static_cast<std::int32_t>(static_cast<std::uint32_t>(_totalLevelsFinished) + 1u);
}

}  // namespace Quillmarch
