#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sim/BoardPosition.h"
#include "sim/HeadlessReport.h"

namespace engine {
class Scene;
}

namespace Quillmarch::solver {

using sim::CellList;

// Time and distance steps in which the hazards' motion is told apart: positions that differ by
// less read as the same.
inline constexpr float PHASE_SECONDS = 0.1f;
inline constexpr float PHASE_UNITS = 0.1f;

// Everything a position's outcome depends on, as bytes: every army's and enemy's cell and
// soldiers, the spent mines, the power-ups still standing, and where each sawblade and moving
// obstacle is on its way. Where exactly each soldier stands is left out, so positions that
// differ only by the soldiers' random places read as one. `spentBefore`: mines spent before the
// game's own start, for a game started from a position part way through a level.
std::string PositionKey(const sim::HeadlessReport& report, const engine::Scene& scene,
                        const CellList& spentBefore = {});

}  // namespace Quillmarch::solver
