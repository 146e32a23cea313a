#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Context.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A celebration's worth of soldiers per army: each hops for ever in its own looping sequence
// while its counter pulses and it turns toward a target.
void BM_AdvanceLoopingSoldierTweens(benchmark::State& state) {
    engine::Context context;
    context.log.setEcho(false);
    engine::Scene scene(context, "Bench");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = scene.CreateObject("Soldier").transform();
        t.setLocalPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
        scene.tweens()
            .CreateSequence()
            .AppendInterval(0.07f)
            .Append(engine::LocalJump(t, t.localPosition(), 1.0f, 1, 0.4f))
            .SetLoops(-1);
        engine::LookAtFlat(t, {5, 0, 5}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
        engine::ScaleTo(t, 1.2f, 0.15f).SetEase(engine::Ease::OutQuint).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) scene.AdvanceTweens(kFrame);
    state.SetItemsProcessed(state.iterations() * count * 3);
}
BENCHMARK(BM_AdvanceLoopingSoldierTweens)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Building and finishing short tweens, as counters and fades do every move.
void BM_CreateAndFinishShortTweens(benchmark::State& state) {
    engine::Context context;
    context.log.setEcho(false);
    engine::Scene scene(context, "Bench");
    engine::Transform& t = scene.CreateObject("Label").transform();
    for (auto _ : state) {
        scene.tweens().KillTarget(t);
        scene.tweens()
            .CreateSequence()
            .Append(engine::ScaleTo(t, 1.2f, kFrame))
            .Append(engine::ScaleTo(t, 1.0f, kFrame));
        scene.AdvanceTweens(kFrame);
        scene.AdvanceTweens(kFrame);
    }
}
BENCHMARK(BM_CreateAndFinishShortTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
