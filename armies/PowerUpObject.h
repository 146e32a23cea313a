#pragma once

#include "core/PowerUpType.h"
#include "engine/scene/Component.h"
#include "tilemap/TileObjectBase.h"

namespace Quillmarch {

// A power-up standing on a tile: the component on its root object. `Add` is the number of grey
// soldiers it was created with (0 for `Double`); collecting it hands over the ones still there.
class PowerUpObject final : public engine::Component, public TileObjectBase {
public:
    PowerUpObject(TileBase* currentTile, engine::Transform* trans, Quillmarch::PowerUpType type, int add)
        : TileObjectBase(currentTile, trans), _type(type), _add(add) {}

    const engine::Object& AsObject() const override { return *this; }
    Quillmarch::PowerUpType PowerUpType() const { return _type; }
    int Add() const { return _add; }
    // Soldiers it adds beyond the grey ones standing there (at most MAX_POWER_UP_BODIES of them).
    int Reserve() const { return _reserve; }
    void SetReserve(int soldiers) { _reserve = soldiers; }

private:
    Quillmarch::PowerUpType _type;
    int _add;
    int _reserve = 0;
};

}  // namespace Quillmarch
