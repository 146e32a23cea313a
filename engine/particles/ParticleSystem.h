#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Drawable.h"
#include "engine/scene/RestingWatchers.h"

namespace engine {

// One live particle. `position` is in world space when the system simulates in world space,
// otherwise in the system's local space (ParticleSystem::WorldPosition converts).
struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    Color color;
};

enum class ParticleSimulationSpace { Local, World };
// What the system does to its object once it has played out (not emitting, no particles left).
enum class ParticleStopAction { None, Disable, Destroy };

// A simple particle effect simulated on game time, each frame in Update. Particles leave from the
// object's position (within `shapeRadius`) in a cone of `shapeAngle` degrees about the object's
// forward axis (180: every direction), at `startSpeed`, and live `startLifetime` seconds; size and
// colour go linearly from their start to their end values. The object's largest scale component
// scales speed, radius and size. A renderer draws `particles()` as billboards.
//
// Play, Stop, Clear and IsAlive act on the systems below this one too, unless told otherwise.
// Detaching a playing system from its parent (transform().SetParent(nullptr, true)) keeps it
// playing where it was.
class ParticleSystem final : public Drawable {
public:
    ParticleSystem() : Drawable(DrawKind::Particles) {}
    struct Burst {
        float time = 0.0f;  // seconds into each cycle
        int count = 1;
    };

    float duration = 1.0f;
    bool loop = false;
    bool playOnStart = false;
    float startLifetime = 1.0f;
    float startSpeed = 1.0f;
    float startSize = 0.1f;
    float endSize = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    float rateOverTime = 10.0f;  // particles per second while emitting
    std::vector<Burst> bursts;
    float shapeAngle = 25.0f;
    float shapeRadius = 0.0f;
    Vec3 gravity{};  // acceleration of every particle
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    ParticleStopAction stopAction = ParticleStopAction::None;
    // Particles are random but repeatable: each system draws from its own generator.
    std::uint32_t randomSeed = 1;

    void Play(bool withChildren = true);
    // Stops emitting; live particles play out unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Ends the rest of `watcher` each time this system starts emitting, so that a component
    // watching it may rest while it is idle.
    void EndRestOnPlay(Component& watcher);

    // Playing: started and not yet played out (particles may still be alive after emission ended).
    bool isPlaying() const { return _playing; }
    // Still producing particles: playing, and looping or within `duration`.
    bool isEmitting() const { return _emitting; }
    bool isStopped() const { return !_playing && _particles.empty(); }
    // Emitting or with live particles (in this system or, by default, the ones below).
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current cycle.
    float time() const { return _time; }

    const std::vector<Particle>& particles() const { return _particles; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    Vec3 WorldPosition(const Particle& p) const;

    // One simulation step of `seconds` (Update does it with the frame's deltaTime).
    void Simulate(float seconds);

protected:
    void Start() override;
    void Update() override;

private:
    void EmitOver(float from, float to);
    void Emit(int count);
    float Uniform();
    std::vector<ParticleSystem*> Family(bool withChildren) const;
    float EmitterScale() const;

    std::vector<Particle> _particles;
    RestingWatchers _watchers;
    std::minstd_rand _random{1};
    float _time = 0.0f;
    float _emitDebt = 0.0f;
    std::size_t _nextBurst = 0;
    bool _playing = false;
    bool _emitting = false;
    bool _seeded = false;
    bool _armed = false;  // played since the stop action last ran
};

}  // namespace engine
