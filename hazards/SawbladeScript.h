#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace Quillmarch {

// The blade that travels between the two tiles of its track. The tile map calls Init once,
// right after creating the blade at the first waypoint.
class SawbladeScript : public engine::Component {
public:
    void Init(engine::Vec3 wp1, engine::Vec3 wp2) {
        _waypoint1 = wp1;
        _waypoint2 = wp2;
        _initialized = true;
    }
    engine::Vec3 Waypoint1() const { return _waypoint1; }
    engine::Vec3 Waypoint2() const { return _waypoint2; }
    bool IsInitialized() const { return _initialized; }

private:
    engine::Vec3 _waypoint1;
    engine::Vec3 _waypoint2;
    bool _initialized = false;
};

}  // namespace Quillmarch
