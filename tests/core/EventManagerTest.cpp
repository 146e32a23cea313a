#include "core/EventManager.h"

#include <gtest/gtest.h>

#include "engine/Context.h"
#include "engine/scene/Scene.h"

namespace Quillmarch {
namespace {

TEST(EventManager, QueriesAnswerDefaultsWithNobodySubscribed) {
    engine::Context context;
    engine::Scene scene(context, "Test");
    auto& bus = scene.CreateObject("Bus").AddComponent<EventManager>();
    EXPECT_EQ(bus.GetLastLevelFinishedEvent(), -1);
    EXPECT_EQ(bus.GetTotalLevelsFinishedEvent(), -1);
    EXPECT_EQ(bus.GetPlayerCountEvent(), 0);
    EXPECT_EQ(bus.GetEnemyCountEvent(), 0);
    EXPECT_EQ(bus.GetGameStateEvent(), GameState::None);
    EXPECT_EQ(bus.GetTileEvent(3, 4), nullptr);
    EXPECT_EQ(bus.GetPlayerObjectsEvent(), nullptr);
    EXPECT_EQ(EventManager::Instance(), &bus);
}

}  // namespace
}  // namespace Quillmarch
