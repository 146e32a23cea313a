/*
 * Turns the obstacle records of a level into scene objects when the tile map event arrives, and
 * destroys them on the remove event. For each record it asks the bus for both cells, creates the
 * prefab under its own object and passes the two positions on; from then on the obstacle moves by
 * itself. The handles in _obstacles are the link between placing and removing.
 */
#include "hazards/MovingObstacleManager.h"

#include "core/EventManager.h"
#include "engine/Context.h"
#include "engine/scene/Scene.h"
#include "hazards/MovingObstacleScript.h"
#include "tilemap/TileBase.h"
#include "tilemap/TilemapBase.h"

namespace Quillmarch {

void MovingObstacleManager::Awake() {
    eventManager.Take(*this);
    SubscribeToEvents();
}

void MovingObstacleManager::OnDestroy() { eventManager.EndSubscriptions(); }

void MovingObstacleManager::SubscribeToEvents() {
    eventManager.On(&EventManager::OnGenerateTileMap, this, &MovingObstacleManager::PlaceObstacles);
    eventManager.On(&EventManager::OnRemoveObjects, this, &MovingObstacleManager::RemoveObstacles);
}

void MovingObstacleManager::PlaceObstacles(TilemapBase* tilemapData) {
    if (!tilemapData) return;
    for (const ObstacleData& o : tilemapData->obstacles) {
        const TileBase* from = eventManager.Ask(&EventManager::OnGetTile, o.fromX, o.fromY);
        const TileBase* to = eventManager.Ask(&EventManager::OnGetTile, o.toX, o.toY);
        if (!from || !to) {
            context().log.Warning("Could not place a moving obstacle: a cell of it is outside the grid.");
            continue;
        }
        engine::GameObject* root =
            scene().Instantiate(movingObstaclePrefab, from->WorldPosition(), engine::Quat::Identity(), &gameObject());
        MovingObstacleScript* obstacle = root ? root->GetComponent<MovingObstacleScript>() : nullptr;
        if (!obstacle) {
            // Nothing would track an instance without the script, so RemoveObstacles could not
            // clear it later.
            if (root) scene().Destroy(*root);
            continue;
        }
        // The far cell goes first: the object already stands at the near one, and a first leg to
        // that cell would cover no distance.
        obstacle->Init(to->WorldPosition(), from->WorldPosition());
        _obstacles.emplace_back(obstacle);
    }
}

void MovingObstacleManager::RemoveObstacles() {
    for (const auto& obstacle : _obstacles) {
        // An obstacle may have been destroyed on its own before this, which leaves an empty
        // handle.
        if (obstacle) scene().Destroy(obstacle->gameObject());
    }
    _obstacles.clear();
}

}  // namespace Quillmarch
