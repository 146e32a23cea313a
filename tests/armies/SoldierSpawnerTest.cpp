/*
 * Checks that the number of soldiers made is kept between zero and a cap, by spawning a bare
 * template and counting the callbacks, one per object made.
 */
#include "armies/SoldierSpawner.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/EngineScene.h"

namespace Quillmarch {
namespace {

TEST(SoldierSpawner, AnAbsurdAmountIsCutToTheCapWithAWarning) {
    testsupport::EngineScene world;
    world.context.templates.Register("Dot",
                                     [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
                                         return scene.CreateObject("Dot", parent);
                                     });
    for (const auto& [amount, expected] : {std::pair{std::numeric_limits<int>::max(), MAX_SPAWNED_SOLDIERS},
                                           std::pair{-5, 0}, std::pair{0, 0}, std::pair{3, 3}}) {
        int made = 0;
        SpawnSoldiers(world.scene(), world.context.random, "Dot", {}, nullptr, amount,
                      [&made](engine::GameObject&) { ++made; });
        EXPECT_EQ(made, expected) << "asked for " << amount;
    }
    // Only the first amount, the largest int, can produce this text, so the check after the loop
    // still points at that case.
    EXPECT_TRUE(world.context.log.Contains(engine::LogLevel::Warning, "Asked to create 2147483647 soldiers"));
}

}  // namespace
}  // namespace Quillmarch
