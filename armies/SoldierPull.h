#pragma once

#include "armies/SoldierSettings.h"
#include "engine/math/Vec3.h"

namespace Quillmarch {

// What one physics step does to a soldier to keep it with its army's centre.
struct SoldierPull {
    enum class Kind {
        Stop,   // close enough: the body's velocity is zeroed
        Jump,   // too far: the soldier is moved by `vector` at once
        Force,  // the body is pushed by the force `vector`
    };
    Kind kind = Kind::Stop;
    engine::Vec3 vector{};
};

// Player side. Within 0.5 of the centre the pull grows with the distance, like a spring; further
// out it grows with how far the centre moved since the previous step (`lastCenter`), so a group
// keeps up with a sliding army; beyond `maxDistanceFromCenter` the soldier jumps 1.2 units.
SoldierPull PlayerPull(engine::Vec3 soldier, engine::Vec3 center, engine::Vec3 lastCenter,
                       const SoldierSettings& settings);
// Enemy side: a force that grows with the distance up to 1 unit and stays there.
SoldierPull EnemyPull(engine::Vec3 soldier, engine::Vec3 center, const SoldierSettings& settings);

}  // namespace Quillmarch
