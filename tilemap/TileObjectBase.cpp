/*
 * Holds a transform through a handle to its game object and looks the transform up again on each
 * read, so a destroyed object gives null rather than a dangling pointer.
 */
#include "tilemap/TileObjectBase.h"

#include "tilemap/TileBase.h"

namespace Quillmarch {

TileObjectBase::TileObjectBase(TileBase* tile, engine::Transform* trans, std::int32_t val) : _tile(tile), _value(val) {
    SetObjectTransform(trans);
}

engine::Transform* TileObjectBase::ObjectTransform() const {
    engine::GameObject* owner = _objectTransform.Get();
    return owner ? &owner->transform() : nullptr;
}

void TileObjectBase::SetObjectTransform(engine::Transform* trans) {
    _objectTransform = trans ? &trans->gameObject() : nullptr;
}

}  // namespace Quillmarch
