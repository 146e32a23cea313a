/*
 * Two light types that refer to each other: a tile with its position, scene object and occupant,
 * and an occupant with its tile and scene object. The links are engine::Handle values read back
 * through Get(), so callers must be ready for null. Setting one side leaves the other as it was,
 * so moving an occupant takes a call on the object and on both tiles.
 */
#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace Quillmarch {

class TilemapObject;

// A lighter cell record with no behaviour; the playing grid uses TileBase instead.
class MapTile : public engine::Object {
public:
    explicit MapTile(engine::Vec3 position) : _tilePosition(position) {}

    engine::Vec3 TilePosition() const { return _tilePosition; }
    engine::GameObject* TileGameObject() const { return _tileGameObject.Get(); }
    void SetTileGameObject(engine::GameObject* go) { _tileGameObject = go; }
    TilemapObject* TileObject() const { return _tileObject.Get(); }
    void SetTileObject(TilemapObject* obj) { _tileObject = obj; }

private:
    engine::Vec3 _tilePosition;
    engine::Handle<engine::GameObject> _tileGameObject;
    engine::Handle<TilemapObject> _tileObject;
};

// An object standing on a MapTile.
class TilemapObject : public engine::Object {
public:
    // Sets only this side of the link; the tile learns of its occupant through SetTileObject.
    TilemapObject(MapTile* tile, engine::GameObject* go) : _currentTile(tile), _gameObject(go) {}

    MapTile* CurrentTile() const { return _currentTile.Get(); }
    void SetCurrentTile(MapTile* tile) { _currentTile = tile; }
    engine::GameObject* GameObject() const { return _gameObject.Get(); }

private:
    engine::Handle<MapTile> _currentTile;
    engine::Handle<engine::GameObject> _gameObject;
};

}  // namespace Quillmarch
