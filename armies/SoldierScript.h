#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace Quillmarch {

// Plays a soldier's effect on request, for instance from an animation event.
class SoldierScript final : public engine::Component {
public:
    engine::Handle<engine::ParticleSystem> particles;

    void PlayParticles() {
        if (engine::ParticleSystem* p = particles.Get()) p->Play();
    }

protected:
    void Start() override { particles = gameObject().GetComponentInChildren<engine::ParticleSystem>(); }
};

}  // namespace Quillmarch
