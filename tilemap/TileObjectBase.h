#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace Quillmarch {

class PlayerObject;
class TileBase;

// Common base of everything that stands on a tile: player armies, enemy armies, power-ups.
// Deriving classes are usually also engine components; this base stays a plain class so that
// they keep a single engine::Object base. Tiles refer to it through TileObjectRef, which reads as
// null once the object is gone.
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

    std::weak_ptr<const int> LifeToken() const { return _token; }

protected:
    TileObjectBase() = default;
    TileObjectBase(TileBase* tile, engine::Transform* trans, std::int32_t val = 0);

private:
    engine::Handle<TileBase> _tile;
    engine::Handle<engine::GameObject> _objectTransform;  // the owner of the transform
    std::int32_t _value = 0;
    std::shared_ptr<const int> _token = std::make_shared<const int>(0);
};

// A weak reference to an object on a tile.
class TileObjectRef {
public:
    TileObjectRef() = default;
    TileObjectRef(TileObjectBase* obj) : _ptr(obj) {
        if (obj) _token = obj->LifeToken();
    }
    TileObjectBase* Get() const { return (_ptr && !_token.expired()) ? _ptr : nullptr; }

private:
    TileObjectBase* _ptr = nullptr;
    std::weak_ptr<const int> _token;
};

}  // namespace Quillmarch
