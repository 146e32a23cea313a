#include "hazards/MovingObstacleManager.h"

#include "core/EventManager.h"
#include "engine/Context.h"
#include "engine/scene/Scene.h"
#include "hazards/MovingObstacleScript.h"
#include "tilemap/TileBase.h"
#include "tilemap/TilemapBase.h"

namespace Quillmarch {

void MovingObstacleManager::Awake() {
    eventManager = EventManager::Instance(*this);
    SubscribeToEvents();
}

void MovingObstacleManager::OnDestroy() { _subscriptions.clear(); }

void MovingObstacleManager::SubscribeToEvents() {
    EventManager* bus = eventManager.Get();
    if (!bus) return;
    _subscriptions.push_back(bus->OnGenerateTileMap.Connect(this, &MovingObstacleManager::PlaceObstacles));
    _subscriptions.push_back(bus->OnRemoveObjects.Connect(this, &MovingObstacleManager::RemoveObstacles));
}

void MovingObstacleManager::PlaceObstacles(TilemapBase* tilemapData) {
    EventManager* bus = eventManager.Get();
    if (!bus || !tilemapData) return;
    for (const ObstacleData& o : tilemapData->obstacles) {
        const TileBase* from = bus->GetTileEvent(o.fromX, o.fromY);
        const TileBase* to = bus->GetTileEvent(o.toX, o.toY);
        if (!from || !to) {
            context().log.Warning("Could not place a moving obstacle: a cell of it is outside the grid.");
            continue;
        }
        engine::GameObject* root =
            scene().Instantiate(movingObstaclePrefab, from->WorldPosition(), engine::Quat::Identity(), &gameObject());
        MovingObstacleScript* obstacle = root ? root->GetComponent<MovingObstacleScript>() : nullptr;
        if (!obstacle) {
            if (root) scene().Destroy(*root);
            continue;
        }
        obstacle->Init(to->WorldPosition(), from->WorldPosition());
        _obstacles.emplace_back(obstacle);
    }
}

void MovingObstacleManager::RemoveObstacles() {
    for (const auto& obstacle : _obstacles) {
        if (obstacle) scene().Destroy(obstacle->gameObject());
    }
    _obstacles.clear();
}

}  // namespace Quillmarch
