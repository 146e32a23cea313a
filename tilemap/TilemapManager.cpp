/*
 * Builds a level's playing field from its record and keeps track of which object stands on which
 * tile. Requests arrive through the event manager: a build turns the grid cells into tiles with
 * their scene objects, and raises spawn events so that enemies and power-ups are made elsewhere.
 * Later moves and removals update the link between tile and occupant, and lookups search the same
 * tile list. That list, _tilemap, owns the tiles until the next build replaces them, so a tile
 * pointer handed out must not be kept across a build.
 */
#include "tilemap/TilemapManager.h"

#include "tilemap/TileParts.h"

#include <algorithm>

#include "core/PowerUpType.h"
#include "engine/Context.h"
#include "engine/math/Quat.h"
#include "engine/scene/Scene.h"
#include "tilemap/TilemapBase.h"
#include "tilemap/Tiles.h"

namespace Quillmarch {

namespace {
// Outlines sit just above the ground so that they are drawn over the tile.
constexpr float kOutlineHeight = 0.03f;
}  // namespace

// The subscriptions are made through _eventManager, so it has to be taken first.
void TilemapManager::Awake() {
    _eventManager.Take(*this);
    SubscribeToEvents();
}

void TilemapManager::OnDestroy() { _eventManager.EndSubscriptions(); }

void TilemapManager::SubscribeToEvents() {
    _eventManager.On(&EventManager::OnGenerateTileMap, this, &TilemapManager::GenerateTilemap);
    _eventManager.On(&EventManager::OnMoveObjectToTile, this, &TilemapManager::MoveObjectToTile);
    _eventManager.On(&EventManager::OnRemoveObjectFromTile, this, &TilemapManager::RemoveObjectFromTile);
    _eventManager.On(&EventManager::OnGetTileFromWorldPosition, this, &TilemapManager::GetTileFromWorldPosition);
    _eventManager.On(&EventManager::OnGetTile, this, &TilemapManager::GetTile);
}

// The offset moves the occupied part of the level to the world origin; without one it counts as
// zero. With offset {5, 4}, cell (3, 6) lands at x = 3 + 0.5 - 5 = -1.5 and z = 4 - 6 = -2.
engine::Vec3 TilemapManager::GetWorldPosition(int x, int y, const std::optional<std::array<float, 2>>& offset) {
    const float ox = offset ? (*offset)[0] : 0.0f;
    const float oy = offset ? (*offset)[1] : 0.0f;
    return {static_cast<float>(x) + 0.5f - ox, 0.0f, oy - static_cast<float>(y)};
}

// Falls back to the manager's own object when tilemapTransform is unset or its object is gone.
engine::GameObject& TilemapManager::TilemapRoot() {
    engine::GameObject* root = tilemapTransform.Get();
    return root ? *root : gameObject();
}

engine::GameObject* TilemapManager::InstantiateTile(const std::string& prefab, engine::Vec3 position) {
    return scene().Instantiate(prefab, position, engine::Quat::Identity(), &TilemapRoot());
}

// The colour advances once per level loaded. The two events come after the build, so their
// listeners find the finished field.
void TilemapManager::GenerateTilemap(TilemapBase* tilemapData) {
    if (!tilemapData) return;
    _groundColor = groundColors ? groundColors->GetColorAndIncrement() : engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
    if (engine::Renderer* ground = tilemapRenderer.Get()) ground->material.color = _groundColor;
    BuildTilemap(*tilemapData);
    _eventManager.Raise(&EventManager::OnUpdateCameraDistance, tilemapData->GetRealWidth());
    _eventManager.Raise(&EventManager::OnLevelLoaded, tilemapData->id);
}

// Builds the field again with the present ground colour, and without announcing a loaded level or
// a new camera distance.
void TilemapManager::RebuildTilemap(const TilemapBase& position) { BuildTilemap(position); }

void TilemapManager::BuildTilemap(const TilemapBase& tilemapData) {
    const int width = tilemapData.GetWidth();
    const int height = tilemapData.GetHeight();
    const std::array<float, 2> offset = tilemapData.GetOffset();

    // The old scene objects are reached through the old tiles, so they are cleared before emplace
    // destroys that list. The first build has nothing to clear.
    if (_tilemap) ResetTilemap();
    _tilemap.emplace();
    std::vector<SawbladeTile*> sawblades;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const TileData cell = tilemapData.GetTile(x, y, false);
            const engine::Vec3 position = GetWorldPosition(x, y, offset);
            // The tile joins _tilemap only after the switch below, so a spawn handler has to use
            // the pointer it is given: GetTile would not find this cell yet.
            std::unique_ptr<TileBase> tile = CreateTile(cell, x, y, position, sawblades);
            switch (cell.tileObjectData.objectType) {
                // The start cell gets just its outline here; no spawn event is raised for the
                // player's army.
                case TileObjectType::Player:
                    CreateOutline(*tile, true);
                    break;
                case TileObjectType::Enemy:
                    _eventManager.Raise(&EventManager::OnSpawnEnemy, tile.get(), cell.tileObjectData.objectValue);
                    break;
                case TileObjectType::Add:
                    _eventManager.Raise(&EventManager::OnSpawnPowerUp, tile.get(), PowerUpType::Add,
                                        cell.tileObjectData.objectValue);
                    break;
                case TileObjectType::Double:
                    _eventManager.Raise(&EventManager::OnSpawnPowerUp, tile.get(), PowerUpType::Double, 0);
                    break;
                default:
                    break;
            }
            // Moving the unique_ptr leaves the tile at its address, so pointers given to spawn
            // handlers or kept in sawblades stay good.
            _tilemap->push_back(std::move(tile));
        }
    }
    // A blade's partner may lie in a later cell, so pairing waits until the whole grid is built.
    PairSawblades(sawblades);
}

// The class chosen here decides how a tile behaves; the last TileType passed is merely Tile or
// None. Sawblade tiles are also added to `sawblades` for PairSawblades.
std::unique_ptr<TileBase> TilemapManager::CreateTile(const TileData& cell, int x, int y, engine::Vec3 position,
                                                     std::vector<SawbladeTile*>& sawblades) {
    const std::int32_t value = cell.tileTypeData.tileValue;
    std::unique_ptr<TileBase> tile;
    std::string prefab;
    switch (cell.tileTypeData.tileType) {
        case TileType::Tile:
            tile = std::make_unique<DefaultTile>(x, y, position, TileType::Tile);
            prefab = defaultTilePrefab;
            break;
        case TileType::Wall:
            tile = std::make_unique<WallTile>(x, y, position, TileType::Tile);
            prefab = wallTilePrefab;
            break;
        case TileType::Booster:
            tile = std::make_unique<BoosterTile>(x, y, position, TileType::Tile, value);
            prefab = boosterTilePrefab;
            break;
        case TileType::Minefield:
            tile = std::make_unique<MinefieldTile>(x, y, position, TileType::Tile, value);
            prefab = minefieldTilePrefab;
            break;
        case TileType::Sawblade: {
            auto sawblade = std::make_unique<SawbladeTile>(x, y, position, TileType::Tile, value);
            // The raw pointer is taken before the next line moves ownership away and leaves
            // `sawblade` null.
            sawblades.push_back(sawblade.get());
            tile = std::move(sawblade);
            // The cell itself looks like plain ground; PairSawblades adds the blade.
            prefab = defaultTilePrefab;
            break;
        }
        case TileType::Sticky:
            tile = std::make_unique<StickyTile>(x, y, position, TileType::Tile);
            prefab = stickyTilePrefab;
            break;
        default:
            // Unknown types end here too. The early return leaves the tile without a scene object,
            // but the cell still has its entry in the map.
            return std::make_unique<EmptyTile>(x, y, position, TileType::None);
    }
    engine::GameObject* go = InstantiateTile(prefab, position);
    tile->SetGameObject(go);
    if (!go) return tile;
    if (cell.tileTypeData.tileType == TileType::Booster) {
        // The value counts quarter turns about the vertical axis: 3 gives 270 degrees.
        go->transform().setLocalRotation(engine::Quat::Euler(0.0f, static_cast<float>(value) * 90.0f, 0.0f));
    } else if (cell.tileTypeData.tileType == TileType::Minefield) {
        if (auto* mine = go->GetComponent<MinefieldPart>()) mine->Init(static_cast<MinefieldTile*>(tile.get()));
    }
    return tile;
}

void TilemapManager::CreateOutline(TileBase& tile, bool isPlayer) {
    engine::GameObject* parent = tile.GameObject();
    // The outline hangs under the tile's object so that it goes with it; an empty cell has none.
    if (!parent) {
        context().log.Warning("No outline for the army start on the empty cell (" + std::to_string(tile.X()) + ", " +
                              std::to_string(tile.Y()) + ")");
        return;
    }
    const engine::Vec3 position = tile.WorldPosition() + engine::Vec3{0.0f, kOutlineHeight, 0.0f};
    scene().Instantiate(isPlayer ? playerOutlinePrefab : enemyOutlinePrefab, position, engine::Quat::Identity(),
                        parent);
}

// Tiles with equal ids pair two by two in construction order; the earlier tile of a pair holds
// the blade and is where it starts, and an odd tile out stays plain ground.
void TilemapManager::PairSawblades(const std::vector<SawbladeTile*>& sawblades) {
    // Works on a copy from which tiles are struck as they are used. With ids 1, 2, 1, 1 the first
    // and third tiles pair, while the second and fourth get no blade.
    std::vector<SawbladeTile*> working = sawblades;
    for (SawbladeTile* first : sawblades) {
        const auto self = std::find(working.begin(), working.end(), first);
        // Already taken as the partner of an earlier tile.
        if (self == working.end()) continue;
        // Struck before the search, or the tile would match its own id.
        working.erase(self);
        const auto partner = std::find_if(working.begin(), working.end(),
                                          [&](const SawbladeTile* t) { return t->BladeID() == first->BladeID(); });
        if (partner == working.end()) continue;
        engine::GameObject* blade = scene().Instantiate(sawbladeTilePrefab, first->WorldPosition(),
                                                        engine::Quat::Identity(), first->GameObject());
        if (blade) {
            if (auto* script = blade->GetComponentInChildren<SawbladePart>(true)) {
                script->Init(first->WorldPosition(), (*partner)->WorldPosition());
            }
        }
        working.erase(partner);
    }
}

// Needs an engaged _tilemap. Occupants and tile objects are destroyed through the tiles, so the
// list is cleared after them.
void TilemapManager::ResetTilemap() {
    for (const auto& tile : *_tilemap) {
        RemoveObjectFromTile(tile.get(), true);
        if (engine::GameObject* go = tile->GameObject()) scene().Destroy(*go);
    }
    _eventManager.Raise(&EventManager::OnRemoveObjects);
    _tilemap->clear();
    // Clears whatever else hangs under the root. When the root is the manager's own object, that
    // means its own children, so nothing lasting belongs there.
    for (engine::GameObject* child : TilemapRoot().children()) scene().Destroy(*child);
}

// Links object and tile both ways; a null nextTile takes the object off the field without
// destroying it.
void TilemapManager::MoveObjectToTile(TileObjectBase* obj, TileBase* nextTile) {
    if (!obj) return;
    // Only this object's own registration is cleared: another army may have arrived there since.
    TileBase* current = obj->Tile();
    if (current && current->TileObject() == obj) current->SetTileObject(nullptr);
    obj->SetTile(nextTile);
    if (!nextTile) return;
    // Replaces an earlier occupant, which still names this tile as its own; hence the ownership
    // check above when that one moves on.
    nextTile->SetTileObject(obj);
    // Comes last, so that the army is fully registered on the booster before the launch event
    // moves it on.
    if (engine::IsExactly<BoosterTile>(nextTile)) BoosterEffect(static_cast<const BoosterTile&>(*nextTile), obj);
}

void TilemapManager::BoosterEffect(const BoosterTile& booster, TileObjectBase* obj) {
    // Only a player army is launched; anything else stays on the booster.
    PlayerObject* player = obj->AsPlayerArmy();
    if (!player) return;
    _eventManager.Raise(&EventManager::OnMovePlayer, booster.GetDirection(), player);
}

// Without forceDestroy just the tile forgets its occupant: the object lives on and its own Tile()
// is unchanged.
void TilemapManager::RemoveObjectFromTile(TileBase* tile, bool forceDestroy) {
    if (!tile) return;
    TileObjectBase* obj = tile->TileObject();
    if (!obj) return;
    if (forceDestroy) {
        if (engine::Transform* trans = obj->ObjectTransform()) scene().Destroy(trans->gameObject());
    }
    tile->SetTileObject(nullptr);
}

// Looks for a tile whose centre equals the position, not for the nearest one; pass a position
// obtained from a tile.
TileBase* TilemapManager::GetTileFromWorldPosition(engine::Vec3 worldPosition) {
    if (!_tilemap) return nullptr;
    for (const auto& tile : *_tilemap) {
        if (tile->WorldPosition() == worldPosition) return tile.get();
    }
    return nullptr;
}

// Takes the record's grid coordinates, without the offset. An empty cell yields its EmptyTile;
// null means outside the grid or not built yet.
TileBase* TilemapManager::GetTile(int x, int y) {
    if (!_tilemap) return nullptr;
    for (const auto& tile : *_tilemap) {
        if (tile->X() == x && tile->Y() == y) return tile.get();
    }
    return nullptr;
}

}  // namespace Quillmarch
