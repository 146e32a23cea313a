#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class ParticleSystem;
}

namespace Quillmarch {

// The harmful part of a hazard: a trigger volume that kills every living player soldier of an
// army that touches it, with a burst of sparks.
class DamageScript final : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;

    const std::vector<engine::Handle<engine::ParticleSystem>>& Sparks() const { return _sparks; }

protected:
    // Looks the player soldiers' layer up once; the layers are all defined before any scene.
    void Awake() override;
    // Takes every particle effect on this object and below, in hierarchy order.
    void Start() override;

private:
    // Plays the effects up to the first one still emitting from an earlier kill.
    void EmitSparks();

    std::vector<engine::Handle<engine::ParticleSystem>> _sparks;
    int _playerSoldiersLayer = -1;
};

}  // namespace Quillmarch
