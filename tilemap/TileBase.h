#pragma once

#include <cstdint>

#include "engine/math/Vec3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/IsExactly.h"
#include "tilemap/TileObjectBase.h"
#include "tilemap/TileType.h"

namespace Quillmarch {

// One cell of the built playing field. Its kind is its class (Tiles.h), which also answers it as
// `Kind` for the rules (rules/TileKinds.h); `Type` is only informational. The tile map owns every tile for the life of
// one built level; tiles are engine objects so that others can hold them by weak handle.
class TileBase : public engine::Object {
public:
    std::int32_t X() const { return _x; }
    void SetX(std::int32_t x) { _x = x; }
    // Row, 0 at the top of the field; higher rows lie toward world -Z.
    std::int32_t Y() const { return _y; }
    void SetY(std::int32_t y) { _y = y; }
    // Centre of the cell on the ground plane.
    engine::Vec3 WorldPosition() const { return _worldPosition; }
    void SetWorldPosition(engine::Vec3 position) { _worldPosition = position; }
    // The tile's scene object; null for an empty cell, or once the object is gone.
    engine::GameObject* GameObject() const { return _gameObject.Get(); }
    void SetGameObject(engine::GameObject* gameObject) { _gameObject = gameObject; }
    TileType Type() const { return _type; }
    // The kind of tile this is, as the level record names it.
    TileType Kind() const { return _kind; }
    // Its kind's number: a booster's direction, a mine's damage, a blade's track; 0 otherwise.
    virtual std::int32_t KindValue() const { return 0; }
    void SetType(TileType type) { _type = type; }
    // The object standing on the tile, or null. The tile does not own it.
    TileObjectBase* TileObject() const { return _tileObject.Get(); }
    void SetTileObject(TileObjectBase* obj) { _tileObject = obj; }

protected:
    TileBase(TileType kind, std::int32_t x, std::int32_t y, engine::Vec3 position, TileType type)
        : _x(x), _y(y), _worldPosition(position), _type(type), _kind(kind) {}

private:
    std::int32_t _x;
    std::int32_t _y;
    engine::Vec3 _worldPosition;
    engine::Handle<engine::GameObject> _gameObject;
    TileType _type;
    TileType _kind;
    engine::Handle<TileObjectBase> _tileObject;
};

}  // namespace Quillmarch
