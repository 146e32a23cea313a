#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace Quillmarch {

class PlayerObject;
class TileBase;

// Common base of everything that stands on a tile: player armies, enemy armies, power-ups.
// Deriving classes are engine components; this base stays a plain class so that they keep a
// single engine::Object base, which they name through AsObject. Tiles hold their occupant by
// engine::Handle, which reads as null once the object is gone.
class TileObjectBase {
public:
    virtual ~TileObjectBase() = default;
    TileObjectBase(const TileObjectBase&) = delete;
    TileObjectBase& operator=(const TileObjectBase&) = delete;

    // The tile the object stands on; null once that tile has been torn down.
    TileBase* Tile() const { return _tile.Get(); }
    void SetTile(TileBase* tile) { _tile = tile; }
    // The transform of the object's scene object; null once that object is gone. Destroying
    // the object on a tile means destroying this scene object.
    engine::Transform* ObjectTransform() const;
    void SetObjectTransform(engine::Transform* trans);
    // The object as a player army, or null for anything else (an enemy, a power-up).
    virtual PlayerObject* AsPlayerArmy() { return nullptr; }
    std::int32_t Value() const { return _value; }
    void SetValue(std::int32_t value) { _value = value; }

    // The engine object this is a part of, whose life a handle follows.
    virtual const engine::Object& AsObject() const = 0;

protected:
    TileObjectBase() = default;
    TileObjectBase(TileBase* tile, engine::Transform* trans, std::int32_t val = 0);

private:
    engine::Handle<TileBase> _tile;
    engine::Handle<engine::GameObject> _objectTransform;  // the owner of the transform
    std::int32_t _value = 0;
};

}  // namespace Quillmarch
