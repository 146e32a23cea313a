/*
 * Runs a particle effect in steps: Update hands the frame's time to Simulate, which first ages and
 * moves the live particles, then emits what the elapsed time calls for, then applies the stop
 * action once the effect has played out. Play rewinds the cycle and ends the system's rest; Stop
 * only ends emission. New particles join after the move, so they keep age zero and their birth
 * place until the next step.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
constexpr float kDegToRad = 0.0174532925f;
constexpr float kTwoPi = 6.28318531f;
constexpr float kMinDuration = 1e-3f;
constexpr int kMaxCyclesPerStep = 64;
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Family(withChildren)) {
        // A system still emitting keeps its cycle; one that only has particles left starts afresh
        // and keeps them.
        if (s->_emitting) continue;
        s->_playing = true;
        s->_emitting = true;
        s->SetResting(false);
        s->_watchers.EndRests();
        s->_armed = true;
        s->_time = 0.0f;
        s->_emitDebt = 0.0f;
        s->_nextBurst = 0;
        // EmitOver walks the bursts with one forward index, so they must stand in ascending time;
        // later changes to the list are not sorted until the next start.
        std::stable_sort(s->bursts.begin(), s->bursts.end(),
                         [](const Burst& a, const Burst& b) { return a.time < b.time; });
    }
}

void ParticleSystem::EndRestOnPlay(Component& watcher) { _watchers.Add(watcher); }

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* s : Family(withChildren)) {
        // `_armed` stays set, so the next Simulate that finds no particles left still runs the
        // stop action.
        s->_playing = false;
        s->_emitting = false;
        if (clear) s->_particles.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Family(withChildren)) s->_particles.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    const auto family = Family(withChildren);
    return std::any_of(family.begin(), family.end(),
                       [](const ParticleSystem* s) { return s->_emitting || !s->_particles.empty(); });
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSimulationSpace::World) return p.position;
    // Scale is left out because Emit has already worked it into the radius and speed.
    return transform().position() + transform().rotation() * p.position;
}

float ParticleSystem::EmitterScale() const {
    const Vec3 s = transform().lossyScale();
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

float ParticleSystem::Uniform() {
    // Seeding waits for the first draw, so a `randomSeed` set before then counts; a replay
    // continues the sequence.
    if (!_seeded) {
        _random.seed(randomSeed);
        _seeded = true;
    }
    return static_cast<float>(_random() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

void ParticleSystem::Emit(int count) {
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    const float scale = EmitterScale();
    const float cosMax = std::cos(std::clamp(shapeAngle, 0.0f, 180.0f) * kDegToRad);
    // At the cap the surplus is dropped, not owed: EmitOver has already taken it off the debt.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        // A direction in the cone about local forward (+Z), uniform over the cone's solid angle.
        const float cosTheta = 1.0f - Uniform() * (1.0f - cosMax);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = Uniform() * kTwoPi;
        Vec3 dir{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
        if (world) dir = transform().rotation() * dir;
        Particle p;
        p.position = dir * (shapeRadius * scale * Uniform());
        if (world) p.position += transform().position();
        p.velocity = dir * (startSpeed * scale);
        p.lifetime = startLifetime;
        p.size = startSize * scale;
        p.color = startColor;
        _particles.push_back(p);
    }
}

// Emits what falls due between two times of the current cycle.
void ParticleSystem::EmitOver(float from, float to) {
    int count = 0;
    // The end is exclusive: a burst exactly at `to` falls to the next span, and one at or past the
    // cycle's length does not fire.
    while (_nextBurst < bursts.size() && bursts[_nextBurst].time < to) {
        count += std::max(0, bursts[_nextBurst].count);
        ++_nextBurst;
    }
    // The fraction carries over: at rate 10 and steps of 0.016 s the debt grows by 0.16, reaches
    // 1.12 on the seventh step, emits one and keeps 0.12.
    _emitDebt += std::max(0.0f, rateOverTime) * (to - from);
    const int fromRate = static_cast<int>(_emitDebt);
    _emitDebt -= static_cast<float>(fromRate);
    Emit(count + fromRate);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0.0f) seconds = 0.0f;
    // Most effects sit idle on their objects: their pose is only needed for live particles.
    if (!_particles.empty()) {
        // Local particles need gravity turned into the object's frame, or its pull would tilt with
        // the object.
        const Vec3 g =
            simulationSpace == ParticleSimulationSpace::World ? gravity : transform().rotation().Inverse() * gravity;
        const float scale = EmitterScale();
        std::erase_if(_particles, [&](Particle& p) {
            p.age += seconds;
            if (p.age >= p.lifetime) return true;
            p.velocity += g * seconds;
            p.position += p.velocity * seconds;
            const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
            p.size = (startSize + (endSize - startSize) * t) * scale;
            p.color = Color::Lerp(startColor, endColor, t);
            return false;
        });
    }

    if (_emitting) {
        const float cycle = std::max(duration, kMinDuration);
        float left = seconds;
        // With a looping cycle of 1 s, time 0.9 and a step of 0.3, this emits for 0.9 to 1.0, then
        // for 0 to 0.2. The cap bounds the work of a long step over short cycles; time beyond it
        // is dropped.
        for (int i = 0; i < kMaxCyclesPerStep && _emitting; ++i) {
            const float end = _time + left;
            if (end < cycle) {
                EmitOver(_time, end);
                _time = end;
                break;
            }
            EmitOver(_time, cycle);
            left = end - cycle;
            if (!loop) {
                _time = cycle;
                _emitting = false;
                break;
            }
            _time = 0.0f;
            _nextBurst = 0;
            if (left <= 0.0f) break;
        }
    }

    if (_armed && !_emitting && _particles.empty()) {
        // Disarmed before acting, so the action runs once per play.
        _armed = false;
        _playing = false;
        if (stopAction == ParticleStopAction::Destroy) {
            scene().Destroy(gameObject());
        } else if (stopAction == ParticleStopAction::Disable) {
            gameObject().SetActive(false);
        }
    }
    // Idle until played again: a frame of it would change nothing.
    SetResting(!_emitting && _particles.empty());
}

void ParticleSystem::Start() {
    if (playOnStart) Play(false);
}

void ParticleSystem::Update() { Simulate(context().clock.deltaTime()); }

}  // namespace engine
