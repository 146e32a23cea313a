/*
 * Times the engine's physics on crowds of damped circles: one benchmark pulls and steps them, the
 * other casts rays among them without stepping. Both build the same Armies fixture outside the
 * timed loop.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/Context.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace {

// `count` soldiers in armies of 25 on a 10 × 10 grid, each pulled toward its army's centre.
struct Armies {
    // Soldier 28 is in army 1, centred at (1, 0, 0); its column offset is 0.05 and its row offset
    // -0.1, so it starts at (1.05, 0, -0.1).
    explicit Armies(int count) : scene(context, "Bench") {
        context.log.setEcho(false);
        for (int i = 0; i < count; ++i) {
            const int army = i / 25;
            const engine::Vec3 centre{static_cast<float>(army % 10), 0.0f, static_cast<float>(army / 10)};
            auto& o = scene.CreateObject("Soldier");
            o.transform().setPosition(centre + engine::Vec3{0.05f * static_cast<float>(i % 5 - 2), 0.0f,
                                                            0.05f * static_cast<float>(i % 25 / 5 - 2)});
            o.AddComponent<engine::CircleCollider>().radius = 0.08f;
            auto& body = o.AddComponent<engine::Rigidbody>();
            body.linearDamping = 5.0f;
            body.freezeRotation = true;
            soldiers.push_back({&body, centre});
        }
        scene.physics().SyncTransforms();
    }

    void Pull() {
        for (auto& [body, centre] : soldiers) {
            const engine::Vec3 offset = centre - body->position();
            // The force is 30 at a distance of 0.1 and levels off at 300 from 1 unit outward.
            body->AddForce(offset.Normalized() * 300.0f * std::fmin(offset.Magnitude(), 1.0f));
        }
    }

    // Must stay above `scene`, which is built from it and has to be destroyed first.
    engine::Context context;
    engine::Scene scene;
    std::vector<std::pair<engine::Rigidbody*, engine::Vec3>> soldiers;
};

void BM_StepDampedCircles(benchmark::State& state) {
    Armies armies(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        armies.Pull();
        armies.scene.physics().Step(engine::Clock::kFixedDeltaTime);
    }
    // Counts one item per soldier per step, so rates compare across crowd sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepDampedCircles)->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_RaycastAmongCircles(benchmark::State& state) {
    Armies armies(static_cast<int>(state.range(0)));
    float z = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(armies.scene.physics().Raycast({-1.0f, 0.5f, z}, {1, 0, 0}, 1.5f));
        // Moves the ray between casts so they don't all repeat one query: z climbs by 0.37 to
        // about 9.25, then returns to 0.
        z = z > 9.0f ? 0.0f : z + 0.37f;
    }
}
BENCHMARK(BM_RaycastAmongCircles)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
