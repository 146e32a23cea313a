#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BusLink.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "tilemap/GroundColorsSettings.h"
#include "tilemap/TileBase.h"

namespace Quillmarch {

class BoosterTile;
class SawbladeTile;

// Owns the playing grid: builds 100 tiles from a level record, centred on the world origin,
// asks the enemy and power-up owners to populate their cells, and afterwards answers tile
// lookups and keeps the objects' registrations on tiles.
class TilemapManager final : public engine::Component {
public:
    // Template names. Ground tiles and sawblade tiles share defaultTilePrefab.
    std::string defaultTilePrefab;
    std::string wallTilePrefab;
    // Its arrow points along local +Z; each instance is turned to the booster's direction.
    std::string boosterTilePrefab;
    // Carries the mine behaviour on its root.
    std::string minefieldTilePrefab;
    // The moving blade; carries the blade behaviour on itself or a child.
    std::string sawbladeTilePrefab;
    std::string stickyTilePrefab;
    std::string playerOutlinePrefab;
    // Outline for enemy cells; the build never places it.
    std::string enemyOutlinePrefab;
    std::shared_ptr<GroundColorsSettings> groundColors;
    // Parent of every tile's scene object; this component's own object when unset.
    engine::Handle<engine::GameObject> tilemapTransform;
    // The ground under the grid, whose material takes each build's ground colour.
    engine::Handle<engine::Renderer> tilemapRenderer;

    void GenerateTilemap(TilemapBase* tilemapData);
    // Builds the grid again from a position of the level being played: the same ground colour,
    // and no level is announced as loaded, since none starts.
    void RebuildTilemap(const TilemapBase& position);
    void MoveObjectToTile(TileObjectBase* obj, TileBase* nextTile);
    void RemoveObjectFromTile(TileBase* tile, bool forceDestroy);
    // The first tile within 1e-10 squared distance of `worldPosition`, or null.
    TileBase* GetTileFromWorldPosition(engine::Vec3 worldPosition);
    // The tile at a grid cell, or null outside the grid.
    TileBase* GetTile(int x, int y);

    // Cell centre: (x + 0.5 - ox, 0, oy - y) with the level's GetOffset() [ox, oy].
    static engine::Vec3 GetWorldPosition(int x, int y, const std::optional<std::array<float, 2>>& offset);

    // The current grid in construction order; null before the first build.
    const std::vector<std::unique_ptr<TileBase>>* Tiles() const { return _tilemap ? &*_tilemap : nullptr; }
    // The colour given to the ground under the grid by the last build.
    engine::Color GroundColor() const { return _groundColor; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject& TilemapRoot();
    std::unique_ptr<TileBase> CreateTile(const TileData& cell, int x, int y, engine::Vec3 position,
                                         std::vector<SawbladeTile*>& sawblades);
    engine::GameObject* InstantiateTile(const std::string& prefab, engine::Vec3 position);
    void CreateOutline(TileBase& tile, bool isPlayer);
    void PairSawblades(const std::vector<SawbladeTile*>& sawblades);
    void ResetTilemap();
    void BuildTilemap(const TilemapBase& tilemapData);
    void BoosterEffect(const BoosterTile& booster, TileObjectBase* obj);

    BusLink _eventManager;
    std::optional<std::vector<std::unique_ptr<TileBase>>> _tilemap;
    engine::Color _groundColor{0.5f, 0.5f, 0.5f, 1.0f};
    // Subscribes each handler once; the subscriptions end in OnDestroy.
    void SubscribeToEvents();
};

}  // namespace Quillmarch
