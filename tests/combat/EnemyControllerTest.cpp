/*
 * Follows enemy armies from spawning to removal: where soldiers stand, what the counter label
 * shows, how many armies the bus reports and what happens when the last soldier dies. Armies are
 * spawned on tiles of a test world, which records the events it receives. Death has two stages,
 * and the tests rely on both: the army leaves the game at once, while its scene object lives on
 * until the death clip has played.
 */
#include "combat/EnemyController.h"

#include <gtest/gtest.h>

#include "armies/CounterLabel.h"
#include "armies/EnemySoldier.h"
#include "engine/physics/Collider.h"
#include "engine/services/Random.h"
#include "engine/tween/TweenEngine.h"
#include "support/ArmyScene.h"

namespace Quillmarch {
namespace {

class EnemyControllerTest : public ::testing::Test, protected testsupport::ArmyScene {
protected:
    CounterLabel& Label(EnemyObject& army) {
        return *army.EnemyCenter()->gameObject().GetComponentInChildren<CounterLabel>();
    }
    // A running tween on the label's transform is taken as the pulse.
    bool Pulsing(EnemyObject& army) { return scene().tweens().IsTweening(Label(army).transform()); }
};

TEST_F(EnemyControllerTest, SpawnsItsSoldiersAtRandomOffsetsXThenZAndShowsTheCountOnce) {
    context.random.Seed(7);
    // A second generator with the same seed repeats the controller's draws. The positions match
    // only while each soldier takes X and then Z and nothing else draws from the generator in
    // between.
    engine::Random replay(7);
    EnemyObject& army = SpawnEnemy(3, 4);
    ASSERT_EQ(army.GetSoldierCount(), 4);
    const engine::Vec3 tile = world->Tile(3).WorldPosition();
    for (int i = 0; i < 4; ++i) {
        const float rx = replay.Range(-0.25f, 0.25f);
        const float rz = replay.Range(-0.25f, 0.25f);
        const ISoldier* s = army.GetSoldierByIndex(i);
        EXPECT_EQ(s->GetPosition(), (engine::Vec3{tile.x + rx, 0, tile.z + rz})) << i;
        EXPECT_EQ(s->GetState(), SoldierState::Idle);
        EXPECT_EQ(s->GetTransform().parent(), army.SoldiersParent());
    }
    EXPECT_EQ(world->Tile(3).TileObject(), &army);
    EXPECT_EQ(army.ObjectTransform()->parent(), &tilemap->transform());
    EXPECT_EQ(Label(army).text, "4");
    EXPECT_TRUE(Pulsing(army));
    EXPECT_EQ(bus->GetEnemyCountEvent(), 1);
}

TEST_F(EnemyControllerTest, AnEmptyArmyCountsAndShowsZero) {
    EnemyObject& army = SpawnEnemy(0, 0);
    EXPECT_EQ(Label(army).text, "0");
    EXPECT_EQ(bus->GetEnemyCountEvent(), 1);
    // Asking an empty army for its first soldier answers null and logs the same warning as a bad
    // index.
    EXPECT_EQ(army.GetFirstSoldier(), nullptr);
    EXPECT_TRUE(context.log.Contains(engine::LogLevel::Warning, "Could not get enemy soldier by index. Error: "));
}

TEST_F(EnemyControllerTest, IndexLookupsOutsideTheListWarnAndAnswerNone) {
    EnemyObject& army = SpawnEnemy(0, 2);
    // With two soldiers the valid indexes are 0 and 1, so these lie just outside at either end.
    for (int index : {-1, 2}) {
        // Clearing the log ties the warning below to this index.
        context.log.Clear();
        EXPECT_EQ(army.GetSoldierByIndex(index), nullptr);
        EXPECT_TRUE(context.log.Contains(engine::LogLevel::Warning, "Could not get enemy soldier by index. Error: "));
    }
    EXPECT_NE(army.GetSoldierByIndex(1), nullptr);
}

TEST_F(EnemyControllerTest, AnObjectWithoutAnEnemySoldierIsNotCounted) {
    EnemyObject& army = SpawnEnemy(0, 1);
    // A plain object has no soldier component, so the count must stay at 1.
    army.AddSoldier(&scene().CreateObject("Rock").transform());
    EXPECT_EQ(army.GetSoldierCount(), 1);
    EXPECT_TRUE(context.log.Contains(engine::LogLevel::Warning,
                                     "Could not add EnemySoldier to _soldiers. Component not found."));
}

TEST_F(EnemyControllerTest, TheLastDeathRemovesTheArmyAtOnceAndItsObjectAfterTheDeathClip) {
    EnemyObject& army = SpawnEnemy(2, 2);
    // The handle turns false once the object is destroyed, which a plain reference could not show.
    const engine::Handle<engine::GameObject> root(&army.ObjectTransform()->gameObject());
    ISoldier* first = army.GetSoldierByIndex(0);
    // Both pointers are fetched first, because the first death changes the list behind the
    // indexes.
    ISoldier* last = army.GetSoldierByIndex(1);

    first->OnDamage();
    EXPECT_EQ(army.GetSoldierCount(), 1);
    EXPECT_EQ(Label(army).text, "1");
    EXPECT_TRUE(world->events.empty());

    last->OnDamage();
    EXPECT_EQ(Label(army).text, "0");
    EXPECT_TRUE(Pulsing(army));
    // Order matters: the enemy is removed before its tile is cleared, and the second entry already
    // expects zero enemies.
    EXPECT_EQ(world->events, (std::vector<std::string>{"RemoveEnemy", "RemoveObjectFromTile 2 players=0 enemies=0"}));
    EXPECT_EQ(bus->GetEnemyCountEvent(), 0);
    EXPECT_EQ(world->Tile(2).TileObject(), nullptr);
    EXPECT_FALSE(root->GetComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(army.Anim()->GetBool("IsAlive"));
    // Two soldiers died, but only one vibration is requested.
    EXPECT_EQ(context.vibration.requested(), std::vector<int>{100});

    // The object must still exist after 0.4 seconds and be gone after 0.6.
    Play(0.4f);
    EXPECT_TRUE(root);
    Play(0.2f);
    EXPECT_FALSE(root);
}

TEST_F(EnemyControllerTest, VibratesOnlyWhilePlayingOrMoving) {
    const struct {
        GameState state;
        bool vibrates;
    } cases[] = {{GameState::Playing, true},
                 {GameState::Moving, true},
                 {GameState::GameEndedVictory, false},
                 {GameState::Menu, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        context.vibration.Clear();
        // The state is set before the soldier dies, since the death is what may request a
        // vibration.
        world->state = c.state;
        EnemyObject& army = SpawnEnemy(0, 1);
        const engine::Handle<engine::GameObject> root(&army.ObjectTransform()->gameObject());
        army.GetFirstSoldier()->OnDamage();
        EXPECT_EQ(context.vibration.requested().size(), c.vibrates ? 1u : 0u);
        // Letting the army's object go frees the scene for the next case, and shows that removal
        // does not depend on the state.
        Play(0.6f);
        EXPECT_FALSE(root);
    }
}

TEST_F(EnemyControllerTest, LevelTeardownForgetsTheArmiesAtOnce) {
    EnemyObject& army = SpawnEnemy(0, 3);
    SpawnEnemy(1, 1);
    // Teardown empties the count at once but leaves the scene objects standing, so the army can
    // still be read below.
    bus->RemoveObjectsEvent();
    EXPECT_EQ(bus->GetEnemyCountEvent(), 0);
    EXPECT_TRUE(army.ObjectTransform());
}

}  // namespace
}  // namespace Quillmarch
