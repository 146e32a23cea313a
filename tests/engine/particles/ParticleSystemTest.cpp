/*
 * Plays particle effects in a small test scene, steps it frame by frame and checks particle
 * counts, play state and positions. Effect builds a standard emitter that the tests adjust before
 * Play, and Seconds turns a time into frames. Emitting and being alive are separate: emission ends
 * with the duration or a Stop, while particles already out live on, so the effect is alive for
 * longer than it emits.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <utility>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Handle.h"
#include "support/EngineScene.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test, protected testsupport::EngineScene {
protected:
    // A one-second effect: a burst of 5 at its start, then 10 a second, each particle living 0.5 s.
    ParticleSystem& Effect(const char* name = "Sparks", GameObject* parent = nullptr, Vec3 at = {}) {
        auto& fx = Object(name, at, parent).AddComponent<ParticleSystem>();
        fx.duration = 1.0f;
        fx.startLifetime = 0.5f;
        fx.rateOverTime = 10.0f;
        fx.bursts = {{0.0f, 5}};
        return fx;
    }
    // Counts 60 frames to a second and rounds to the nearest, so a product just under a whole
    // number, as float arithmetic can give, does not lose a frame.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }
};

TEST_F(ParticleSystemTest, OneShotEmitsForItsDurationThenPlaysOut) {
    ParticleSystem& fx = Effect();
    Frames();
    // Having run a frame without Play, the effect is still idle: it does not start by itself.
    EXPECT_FALSE(fx.IsAlive());
    fx.Play();
    EXPECT_TRUE(fx.isEmitting());
    EXPECT_TRUE(fx.isPlaying());
    Frames();
    EXPECT_EQ(fx.particleCount(), 5);
    Seconds(0.4f);
    EXPECT_EQ(fx.particleCount(), 9);  // the burst plus 0.4 s at 10 a second
    // This makes 1 + 24 + 39 = 64 frames, about 1.07 s, just past the duration of 1 s. The 30
    // frames further down reach 1.57 s, past the 1.5 s at which the last particle can still live.
    Seconds(0.65f);
    EXPECT_FALSE(fx.isEmitting());
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_TRUE(fx.IsAlive());
    EXPECT_LE(fx.particleCount(), 5);  // only the last half second's
    Seconds(0.5f);
    EXPECT_FALSE(fx.IsAlive());
    EXPECT_TRUE(fx.isStopped());
}

TEST_F(ParticleSystemTest, PlayWhileEmittingGoesOnAndStopLetsParticlesPlayOut) {
    ParticleSystem& fx = Effect();
    fx.Play();
    Seconds(0.5f);
    fx.Play();  // a second kill while the sparks still fly
    // The time was not set back to 0, so the second Play did not restart the effect.
    EXPECT_GT(fx.time(), 0.45f);
    fx.Stop();
    EXPECT_FALSE(fx.isEmitting());
    EXPECT_FALSE(fx.isPlaying());
    const int live = fx.particleCount();
    EXPECT_GT(live, 0);
    Frames();
    EXPECT_LE(fx.particleCount(), live);
    EXPECT_TRUE(fx.IsAlive());
    fx.Play();  // playing again after a stop starts over
    EXPECT_FLOAT_EQ(fx.time(), 0.0f);
    // Unlike the plain Stop above, this form removes the live particles as well, so nothing is
    // left to play out.
    fx.Stop(true, true);
    EXPECT_FALSE(fx.IsAlive());
}

TEST_F(ParticleSystemTest, PlayedOutEffectPlaysAgainWhenAskedFromAnotherUpdate) {
    // Plays the effect again on the frame it is told to, from its own Update.
    struct Replayer : Component {
        Handle<ParticleSystem> fx;
        bool replay = false;
        void Update() override {
            // The exchange reads and clears the flag in one step, so one request gives one Play
            // and not one in each frame.
            if (std::exchange(replay, false)) fx.Get()->Play();
        }
    };
    auto& replayer = Object("Replayer").AddComponent<Replayer>();
    ParticleSystem& fx = Effect();
    replayer.fx = &fx;
    fx.Play();
    Seconds(2.0f);
    EXPECT_FALSE(fx.IsAlive());
    replayer.replay = true;
    Frames();
    EXPECT_EQ(fx.particleCount(), 5);  // the burst, on the frame it was played
    Seconds(2.0f);
    EXPECT_FALSE(fx.IsAlive());
}

TEST_F(ParticleSystemTest, LoopingEffectRepeatsItsBursts) {
    ParticleSystem& fx = Effect();
    fx.loop = true;
    fx.rateOverTime = 0.0f;
    fx.startLifetime = 10.0f;
    fx.Play();
    Seconds(2.5f);
    EXPECT_TRUE(fx.isEmitting());
    // Bursts fall at 0, 1 and 2 s, giving 3 * 5 = 15. The rate of 0 adds none, and a lifetime of
    // 10 s keeps the early ones alive.
    EXPECT_EQ(fx.particleCount(), 15);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheEffectsBelow) {
    ParticleSystem& fx = Effect("Fireworks");
    ParticleSystem& child = Effect("Trail", &fx.gameObject());
    fx.Play();
    EXPECT_TRUE(child.isEmitting());
    fx.Stop();
    EXPECT_FALSE(child.isEmitting());
    // With false, Play starts this effect alone and leaves the child stopped.
    fx.Play(false);
    EXPECT_FALSE(child.isEmitting());
}

TEST_F(ParticleSystemTest, DetachedWhilePlayingItStaysWhereItWasAndOutlivesItsParent) {
    auto& soldier = Object("Soldier", {5, 0, 2});
    ParticleSystem& fx = Effect("DeathParticles", &soldier);
    fx.transform().setLocalPosition({0, 1, 0});
    fx.startSpeed = 0.0f;
    fx.stopAction = ParticleStopAction::Destroy;
    Handle<ParticleSystem> handle(&fx);
    Frames();

    // Keeps the world position, (5, 0, 2) + (0, 1, 0) = (5, 1, 2). It must come before the soldier
    // is destroyed, or the effect would go with its parent.
    fx.transform().SetParent(nullptr, true);
    fx.transform().setLocalScale({0.35f, 0.35f, 0.35f});
    fx.Play();
    scene().Destroy(soldier);
    Frames(3);
    ASSERT_TRUE(handle);
    EXPECT_EQ(fx.transform().position(), Vec3(5, 1, 2));
    ASSERT_GT(fx.particleCount(), 0);
    EXPECT_EQ(fx.WorldPosition(fx.particles().front()), Vec3(5, 1, 2));
    EXPECT_NEAR(fx.particles().front().size, 0.1f * 0.35f, 1e-6f);

    // The effect lasts 1 s plus 0.5 s for its last particles; 3 + 96 frames make 1.65 s.
    Seconds(1.6f);
    EXPECT_FALSE(handle);  // destroyed itself once played out
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    for (auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
        ParticleSystem& fx = Effect();
        fx.simulationSpace = space;
        fx.startSpeed = 0.0f;
        fx.Play();
        Frames();
        // The emitter moves after the particle was born, with no frame in between: a world
        // particle stays at x = 0, a local one is carried along to 3.
        fx.transform().setPosition({3, 0, 0});
        const Vec3 first = fx.WorldPosition(fx.particles().front());
        EXPECT_FLOAT_EQ(first.x, space == ParticleSimulationSpace::World ? 0.0f : 3.0f);
        scene().Destroy(fx.gameObject());
        Frames();
    }
}

TEST_F(ParticleSystemTest, StandsStillWhileGameTimeIsPaused) {
    ParticleSystem& fx = Effect();
    fx.Play();
    Frames();
    // Two unpaused seconds would end this effect at 1.5 s, so an unchanged count of 5 shows that
    // neither emission nor ageing went on.
    context.clock.setTimeScale(0.0f);
    Seconds(2.0f);
    EXPECT_TRUE(fx.isEmitting());
    EXPECT_EQ(fx.particleCount(), 5);
}

}  // namespace
}  // namespace engine
