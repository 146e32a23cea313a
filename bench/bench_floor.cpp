#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "armies/SoldierPull.h"
#include "armies/SoldierSettings.h"
#include "bench/BenchLevels.h"
#include "engine/time/Clock.h"
#include "sim/HeadlessGame.h"

// The floor under the game's frame: Box2D alone with the game's soldier bodies (damped circles
// of the soldier settings), the game's pull toward each army's centre and its fixed step, beside
// the game itself on the same battles. Both count game seconds per machine second, so their ratio
// is what the game adds to its physics; the last benchmark measures that ratio side by side.
// Armies stand on their cells, soldiers gathered round their centres; 20, 100 and 300 soldiers in
// all, and for the growth with the crowd, the largest armies a level may hold: one battle of 99
// against 99, three of them.

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// As few battles as armies of at most 99 soldiers (the largest a level may hold) allow.
int BattlesFor(int soldiers) { return (soldiers + 197) / 198; }

struct Floor {
    struct Soldier {
        b2Body* body;
        b2Vec2 centre;
        bool player;
        float place;
    };

    explicit Floor(int count) {
        // As the game's world: no continuous collision.
        world.SetContinuousPhysics(false);
        Quillmarch::SoldierSettings s;
        const int battles = BattlesFor(count);
        const int perSide = count / (2 * battles);
        for (int b = 0; b < battles; ++b) {
            for (int side = 0; side < 2; ++side) {
                // Cells as in the game's level: the armies stand a few cells apart in a row.
                const b2Vec2 centre(side == 0 ? 1.0f : 7.0f, 1.0f + 2.0f * static_cast<float>(b));
                for (int i = 0; i < perSide; ++i) {
                    const float a = 2.4f * static_cast<float>(i);
                    const float r = 0.06f * std::sqrt(static_cast<float>(i));
                    b2BodyDef def;
                    def.type = b2_dynamicBody;
                    def.position.Set(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
                    def.linearDamping = s.bodyLinearDamping;
                    def.fixedRotation = true;
                    b2Body* body = world.CreateBody(&def);
                    b2CircleShape circle;
                    circle.m_radius = s.bodyRadius;
                    b2FixtureDef fixture;
                    fixture.shape = &circle;
                    fixture.density = s.bodyMass / (std::numbers::pi_v<float> * s.bodyRadius * s.bodyRadius);
                    body->CreateFixture(&fixture);
                    soldiers.push_back({body, centre, side == 0, Quillmarch::CrowdPlace(perSide)});
                }
            }
        }
    }

    void Step() {
        for (Soldier& soldier : soldiers) {
            const b2Vec2 p = soldier.body->GetPosition();
            const engine::Vec3 at{p.x, 0, p.y};
            const engine::Vec3 centre{soldier.centre.x, 0, soldier.centre.y};
            const Quillmarch::SoldierPull pull =
                soldier.player ? Quillmarch::PlayerPull(at, centre, centre, settings, soldier.place)
                               : Quillmarch::EnemyPull(at, centre, settings, soldier.place);
            if (pull.kind == Quillmarch::SoldierPull::Kind::Force) {
                soldier.body->ApplyForceToCenter(b2Vec2(pull.vector.x, pull.vector.z), pull.wakes);
            } else if (pull.kind == Quillmarch::SoldierPull::Kind::Stop) {
                soldier.body->SetLinearVelocity(b2Vec2(0, 0));
            }
        }
        world.Step(engine::Clock::kFixedDeltaTime, 8, 3);
    }

    Quillmarch::SoldierSettings settings;
    b2World world{b2Vec2(0, 0)};
    std::vector<Soldier> soldiers;
};

void BM_FloorBox2DAlone(benchmark::State& state) {
    Floor floor(static_cast<int>(state.range(0)));
    // Let the soldiers gather, as the game's do below.
    for (int i = 0; i < 50; ++i) floor.Step();
    for (auto _ : state) floor.Step();
    state.counters["game_seconds_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * engine::Clock::kFixedDeltaTime, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FloorBox2DAlone)->Arg(20)->Arg(100)->Arg(198)->Arg(300)->Arg(594)->Unit(benchmark::kMicrosecond);

// The game on the same battles as the floor.
Quillmarch::bench::FolderGame BattleGame(int soldiers, const char* name) {
    const int battles = BattlesFor(soldiers);
    return {name + std::to_string(soldiers), Quillmarch::bench::Battles(battles, soldiers / (2 * battles))};
}

void BM_FloorGameFrame(benchmark::State& state) {
    const auto battle = BattleGame(static_cast<int>(state.range(0)), "quillmarch-bench-floor-");
    if (!battle.game) {
        state.SkipWithError(battle.problem.c_str());
        return;
    }
    auto& game = battle.game;
    game->Engine().RunFor(1.0f, kFrame);
    for (auto _ : state) game->Engine().Frame(kFrame);
    state.counters["game_seconds_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FloorGameFrame)->Arg(20)->Arg(100)->Arg(198)->Arg(300)->Arg(594)->Unit(benchmark::kMicrosecond);

// Both sides on the same battles, both crowds settled, as they would stand after a few seconds of
// play; `battle.game` is null when the game cannot start.
struct SettledBattles {
    SettledBattles(int soldiers, const char* name) : battle(BattleGame(soldiers, name)), floor(soldiers) {
        if (!battle.game) return;
        battle.game->Engine().RunFor(10.0f, kFrame);
        for (int i = 0; i < 500; ++i) floor.Step();
    }
    Quillmarch::bench::FolderGame battle;
    Floor floor;
};

// Both sides in one run, in alternating blocks of a tenth of a game second, so that the machine
// speeding up or slowing down between two benchmarks cannot land on one side only: `ratio` is the
// game's machine time per game second over Box2D's.
void BM_FloorRatio(benchmark::State& state) {
    SettledBattles sides(static_cast<int>(state.range(0)), "quillmarch-bench-ratio-");
    if (!sides.battle.game) {
        state.SkipWithError(sides.battle.problem.c_str());
        return;
    }
    engine::Engine& game = sides.battle.game->Engine();
    Floor& floor = sides.floor;

    using Clock = std::chrono::steady_clock;
    constexpr int kSteps = 5;   // 0.1 s of fixed steps
    constexpr int kFrames = 6;  // 0.1 s of frames
    Clock::duration floorTime{};
    Clock::duration gameTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kSteps; ++i) floor.Step();
        const auto middle = Clock::now();
        for (int i = 0; i < kFrames; ++i) game.Frame(kFrame);
        const auto end = Clock::now();
        floorTime += middle - start;
        gameTime += end - middle;
    }
    const double floorPerGameSecond =
        std::chrono::duration<double>(floorTime).count() / (kSteps * engine::Clock::kFixedDeltaTime);
    const double gamePerGameSecond = std::chrono::duration<double>(gameTime).count() / (kFrames * kFrame);
    state.counters["ratio"] = floorPerGameSecond > 0.0 ? gamePerGameSecond / floorPerGameSecond : 0.0;
}
BENCHMARK(BM_FloorRatio)->Arg(20)->Arg(100)->Arg(198)->Arg(300)->Arg(594)->Unit(benchmark::kMillisecond);

// Ten settled game seconds of each side, once, each in a function of its own, for counting what
// the machine's speed cannot sway: the instructions (and cache misses) of each side, under
// valgrind --tool=callgrind --toggle-collect='*FloorSeconds*' --toggle-collect='*GameSeconds*'
// with --benchmark_filter=BM_FloorInstructions/300.
[[gnu::noinline]] void FloorSeconds(Floor& floor, float seconds) {
    const long steps = std::lround(seconds / engine::Clock::kFixedDeltaTime);
    for (long i = 0; i < steps; ++i) floor.Step();
}
[[gnu::noinline]] void GameSeconds(engine::Engine& engine, float seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) engine.Frame(kFrame);
}

void BM_FloorInstructions(benchmark::State& state) {
    SettledBattles sides(static_cast<int>(state.range(0)), "quillmarch-bench-count-");
    if (!sides.battle.game) {
        state.SkipWithError(sides.battle.problem.c_str());
        return;
    }
    for (auto _ : state) {
        FloorSeconds(sides.floor, 10.0f);
        GameSeconds(sides.battle.game->Engine(), 10.0f);
    }
}
BENCHMARK(BM_FloorInstructions)->Arg(20)->Arg(100)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
