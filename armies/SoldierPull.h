#pragma once

#include "armies/SoldierSettings.h"
#include "engine/math/Vec3.h"

namespace Quillmarch {

// What one physics step does to a soldier to keep it with its army's centre.
struct SoldierPull {
    enum class Kind {
        Stop,   // at the centre: the body's velocity is zeroed
        Rest,   // inside its crowd's place: nothing pushes it, so a settled crowd sleeps
        Jump,   // too far: the soldier is moved by `vector` at once
        Force,  // the body is pushed by the force `vector`
    };
    Kind kind = Kind::Stop;
    engine::Vec3 vector{};
    // Whether a force wakes a sleeping body; a force that does not is lost on a sleeping one.
    // Soldiers at rest sleep, and wake when their army moves, when they turn to fight, or when a
    // soldier among them dies.
    bool wakes = true;
};

// How far from its centre a soldier of a crowd of `soldiers` stands at rest: the radius of a disc
// that holds them side by side (0.1 for a lone soldier). Inside it nothing pushes a soldier, so a
// settled crowd sleeps; a crowd squeezed into less room would overlap itself, every soldier
// touching every other.
float CrowdPlace(int soldiers);

// Player side, for a soldier whose crowd stands within `place` of the centre. Within 0.4 past its
// place the pull grows with the distance, like a spring; further out it grows with how far the
// centre moved since the previous step (`lastCenter`), so a group keeps up with a sliding army;
// beyond `maxDistanceFromCenter` past its place (the leash) the soldier jumps 1.2 units.
SoldierPull PlayerPull(engine::Vec3 soldier, engine::Vec3 center, engine::Vec3 lastCenter,
                       const SoldierSettings& settings, float place = CrowdPlace(1));
// Enemy side: past its place, a force that grows with the distance up to 1 unit and stays there.
SoldierPull EnemyPull(engine::Vec3 soldier, engine::Vec3 center, const SoldierSettings& settings,
                      float place = CrowdPlace(1));

}  // namespace Quillmarch
