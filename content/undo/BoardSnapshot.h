#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/services/Random.h"
#include "tilemap/TileData.h"
#include "tilemap/TilemapData.h"

namespace engine {
class Scene;
}

namespace Quillmarch {

class TileBase;

// The board as it stood at one moment of a level, with all that decides how play goes on from
// there: enemies, power-ups and spent mines by cell; the armies in their order (which of two in a
// line moves first) with their soldiers where they stood; the battles being fought; how far each
// blade and obstacle is in its motion; and the random numbers still to come. Laid out again, the
// game plays on from it as it did from the moment it was taken.
struct BoardSnapshot {
    using Cell = std::pair<int, int>;
    struct Army {
        TileData cell;
        std::vector<engine::Vec3> soldiers;
        std::vector<engine::Vec3> velocities;
    };
    struct Obstacle {
        engine::Vec3 target;
        float legElapsed = 0;
    };

    // The level with its enemies and power-ups where they stand and no army starts.
    TilemapData position;
    std::vector<Army> armies;
    std::vector<Cell> spentMines;
    // (army, enemy) cells.
    std::vector<std::pair<Cell, Cell>> battles;
    // In the order the grid builds them.
    std::vector<float> bladePhases;
    std::vector<Obstacle> obstacles;
    engine::Random random;
};

// The enemy army (with soldiers left) or power-up on a tile as a level cell holds it; nothing for
// an army of the player's or an empty tile.
TileObjectData StandingOn(const TileBase& tile);

// The board of `scene` as it stands; none when no level of cells is being played.
std::optional<BoardSnapshot> TakeSnapshot(engine::Scene& scene);

// Lays the board of `scene` out again as `snapshot` holds it: the grid, armies, enemies, power-ups
// and hazards are built afresh, without a level being announced or reported.
void RestoreSnapshot(engine::Scene& scene, const BoardSnapshot& snapshot);

}  // namespace Quillmarch
