#pragma once

#include <string>

#include "sim/HeadlessReport.h"

namespace engine {
class Scene;
}

namespace Quillmarch::solver {

// Time and distance steps in which the hazards' motion is told apart: positions that differ by
// less read as the same.
inline constexpr float PHASE_SECONDS = 0.1f;
inline constexpr float PHASE_UNITS = 0.1f;

// Everything a position's outcome depends on, as bytes: every army's and enemy's cell and
// soldiers, the spent mines, the power-ups still standing, and where each sawblade and moving
// obstacle is on its way. Where exactly each soldier stands is left out, so positions that
// differ only by the soldiers' random places read as one.
std::string PositionKey(const sim::HeadlessReport& report, const engine::Scene& scene);

}  // namespace Quillmarch::solver
