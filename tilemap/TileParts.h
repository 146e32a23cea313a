#pragma once

#include "engine/math/Vec3.h"

namespace Quillmarch {

class MinefieldTile;

// What the tile map tells the parts of the tile templates it builds, without knowing which
// subsystem made them. A template's component takes it by also deriving from the interface.

// Told, once the mine's tile exists, which tile it guards.
class MinefieldPart {
public:
    virtual ~MinefieldPart() = default;
    virtual void Init(MinefieldTile* tile) = 0;
};

// Told, once both ends of its track are built, where the blade runs between.
class SawbladePart {
public:
    virtual ~SawbladePart() = default;
    virtual void Init(engine::Vec3 from, engine::Vec3 to) = 0;
};

}  // namespace Quillmarch
