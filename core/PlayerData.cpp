#include "core/PlayerData.h"

#include <limits>

namespace Quillmarch {

void PlayerData::SaveFinishedLevel(std::int32_t id) {
    _lastLevelFinished = id;
    // Stays at the largest count rather than overflowing.
    if (_totalLevelsFinished < std::numeric_limits<std::int32_t>::max()) ++_totalLevelsFinished;
}

}  // namespace Quillmarch
