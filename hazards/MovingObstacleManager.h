#pragma once

#include <string>
#include <vector>

#include "core/BusLink.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Quillmarch {

class MovingObstacleScript;
class TilemapBase;

// Places the moving obstacles a level record lists, once the tile map has built the level's
// grid, and clears them when the grid is torn down. Its object must be made after the tile
// map's, so that it hears each build after the tile map has made the tiles.
class MovingObstacleManager final : public engine::Component {
public:
    BusLink eventManager;
    // Template of one obstacle, carrying MovingObstacleScript on its root.
    std::string movingObstaclePrefab;

    // Each obstacle stands on its first cell and heads for its second.
    void PlaceObstacles(TilemapBase* tilemapData);
    void RemoveObstacles();

    const std::vector<engine::Handle<MovingObstacleScript>>& Obstacles() const { return _obstacles; }

protected:
    // Takes the bus and subscribes.
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::Handle<MovingObstacleScript>> _obstacles;
    // Subscribes each handler once; the subscriptions end in OnDestroy.
    void SubscribeToEvents();
};

}  // namespace Quillmarch
