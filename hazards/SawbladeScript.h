#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "tilemap/TileParts.h"

namespace engine {
class GameObject;
}

namespace Quillmarch {

// The blade that travels back and forth for ever between the two tiles of its track, spinning.
// It only moves its parts: the contact-damage trigger on the travelling part does the harm.
class SawbladeScript final : public engine::Component, public SawbladePart {
public:
    // Travels along the track, turned to face along it.
    engine::Handle<engine::GameObject> graphicsTransform;
    // Spins about its own Z axis; a blade without one still travels.
    engine::Handle<engine::GameObject> bladeTransform;
    // Degrees per second.
    float rotationSpeed = 360.0f;
    // World units per second, on average over a leg.
    float movementSpeed = 1.0f;

    // Called once by the tile map right after it creates the blade at `wp1`: sets the track,
    // turns the travelling part along it and starts the motion.
    void Init(engine::Vec3 wp1, engine::Vec3 wp2) override;
    engine::Vec3 Waypoint1() const { return _waypoint1; }
    engine::Vec3 Waypoint2() const { return _waypoint2; }
    // The running back-and-forth motion; not active before Init.
    const engine::TweenHandle& MoveSequence() const { return _moveSequence; }
    // Seconds the blade has travelled since it started; a blade built again and set to the same
    // phase stands and moves exactly as the old one did.
    float Phase() const;
    void SetPhase(float seconds);

    // 90 for a track along the world Z axis (a column), else 0.
    static float TrackYaw(engine::Vec3 wp1, engine::Vec3 wp2);
    // Seconds of one leg from one end to the other.
    static float LegDuration(engine::Vec3 wp1, engine::Vec3 wp2, float speed);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Move();

    engine::Vec3 _waypoint1;
    engine::Vec3 _waypoint2;
    engine::TweenHandle _moveSequence;
};

}  // namespace Quillmarch
