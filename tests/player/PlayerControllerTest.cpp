/*
 * Drives army and power-up events through the bus in a real scene and checks what becomes of
 * soldiers, counter labels, tiles and game objects. A test usually spawns armies, raises an event
 * or damages a soldier, checks what changed at once, then steps frames to see what happens later.
 * The world double logs its calls as text with the player and enemy counts at that moment, so an
 * expected string also pins down whether an army had already left the list. Handles to root
 * objects are taken before the event, since they turn false once the object is destroyed.
 */
#include "player/PlayerController.h"

#include <gtest/gtest.h>

#include "armies/CounterLabel.h"
#include "armies/PlayerSoldier.h"
#include "armies/PowerUpObject.h"
#include "engine/tween/TweenEngine.h"
#include "support/ArmyScene.h"

namespace Quillmarch {
namespace {

// GoogleTest builds a new fixture for each test, so the bus, world, log and vibration records
// start fresh every time.
class PlayerControllerTest : public ::testing::Test, protected testsupport::ArmyScene {
protected:
    // Dereferences the search result directly, so `under` must have a counter label on it or below
    // it.
    static CounterLabel& Label(engine::Transform* under) {
        return *under->gameObject().GetComponentInChildren<CounterLabel>();
    }
    static CounterLabel& Label(PlayerObject& army) { return Label(army.PlayerCenter()); }
    // A pulse is recognised by a running tween whose target is the label's transform, so a tween
    // of another kind on that transform would count too.
    bool Pulsing(PlayerObject& army) { return scene().tweens().IsTweening(Label(army).transform()); }
    float Scale(PlayerObject& army) { return Label(army).transform().localScale().x; }
    // Reads the new object back from the tile, so it suits only types that really get made.
    // PowerUpType::Null leaves the tile empty and there would be nothing to refer to.
    PowerUpObject& SpawnPowerUp(int x, PowerUpType type, int add) {
        bus->SpawnPowerUpEvent(&world->Tile(x), type, add);
        return *static_cast<PowerUpObject*>(world->Tile(x).TileObject());
    }
    // Searches the power-up's own hierarchy. Soldiers handed to an army move under that army's
    // parent, so collect these pointers before the pickup.
    static std::vector<PlayerSoldier*> Grey(PowerUpObject& powerUp) {
        return powerUp.ObjectTransform()->gameObject().GetComponentsInChildren<PlayerSoldier>();
    }
};

TEST_F(PlayerControllerTest, SpawnsAnArmyOnEveryPlayerCellWithItsSoldiersAndCounter) {
    auto& armies = SpawnArmies({3, 0});
    ASSERT_EQ(bus->GetPlayerCountEvent(), 2);
    PlayerObject& three = *armies[0];
    EXPECT_EQ(three.GetSoldierCount(), 3);
    EXPECT_EQ(Label(three).text, "3");
    EXPECT_TRUE(Pulsing(three));
    EXPECT_EQ(three.Tile(), &world->Tile(0));
    EXPECT_EQ(world->Tile(0).TileObject(), &three);
    EXPECT_EQ(three.ObjectTransform()->parent(), &tilemap->transform());
    EXPECT_EQ(three.PlayerCenter()->position(), world->Tile(0).WorldPosition());
    EXPECT_EQ(three.State(), PlayerStates::Idle);
    for (const auto& soldier : three.GetSoldiers()) {
        EXPECT_EQ(soldier->GetState(), SoldierState::Idle);
        EXPECT_EQ(soldier->GetTransform().parent(), three.SoldiersParent());
        EXPECT_LE(std::abs(soldier->GetPosition().x - three.PlayerCenter()->position().x), 0.25f);
    }

    // An empty army shows 0 without a pulse and stays until a soldier of it dies.
    PlayerObject& empty = *armies[1];
    // The army with three soldiers pulses on spawning, so the missing pulse here comes from the
    // count of 0.
    EXPECT_EQ(Label(empty).text, "0");
    EXPECT_FALSE(Pulsing(empty));
    Play(1.0f);
    EXPECT_EQ(bus->GetPlayerCountEvent(), 2);

    // A new level starts from an empty list.
    world->playerCells.resize(1);
    // Two armies are still listed and one cell is left: a count of 1 rather than 3 shows that
    // spawning clears the list first.
    bus->SpawnPlayersEvent();
    EXPECT_EQ(bus->GetPlayerCountEvent(), 1);
}

// The second pulse has to start from the scale the first one had reached. Resetting to 1 first
// would show as a jump, which the check straight after AddSoldiersToPlayer would catch.
TEST_F(PlayerControllerTest, ANewCounterUpdateCutsThePulseOffWhereItIs) {
    PlayerObject& army = *SpawnArmies({2})[0];
    Play(0.1f);
    const float midway = Scale(army);
    ASSERT_GT(midway, 1.05f);
    players->AddSoldiersToPlayer(&army, 1);
    EXPECT_FLOAT_EQ(Scale(army), midway);
    Step();
    EXPECT_GT(Scale(army), midway);
    Play(0.35f);
    EXPECT_FALSE(Pulsing(army));
    EXPECT_FLOAT_EQ(Scale(army), 1.0f);
    EXPECT_EQ(Label(army).text, "3");
}

TEST_F(PlayerControllerTest, TheLastSoldiersDeathRemovesTheArmyBeforeTheEndCheck) {
    auto& armies = SpawnArmies({1, 2});
    PlayerObject& army = *armies[0];
    const engine::Handle<engine::GameObject> root(&army.ObjectTransform()->gameObject());
    // Lets the spawn pulse run out, so that a pulse seen after the death could only come from the
    // death itself.
    Play(0.5f);
    army.GetFirstSoldier()->OnDamage();

    EXPECT_EQ(Label(army).text, "0");
    EXPECT_FALSE(Pulsing(army));
    // players=1 out of two armies: the emptied one had already left the list when the end check
    // ran.
    EXPECT_EQ(world->events, std::vector<std::string>{"CheckIfGameEnded players=1 enemies=0"});
    EXPECT_EQ(armies.size(), 1u);
    EXPECT_EQ(context.vibration.requested(), std::vector<int>{100});
    EXPECT_FALSE(army.Anim()->GetBool("IsAlive"));

    // The death clip plays out, then the tile is cleared and the army's object goes.
    Play(0.45f);
    // The object outlives its place in the list: it is still there 0.45 s after the death and gone
    // by 0.55 s, with the tile holding it until then.
    EXPECT_TRUE(root);
    EXPECT_EQ(world->Tile(0).TileObject(), &army);
    Play(0.1f);
    EXPECT_FALSE(root);
    EXPECT_EQ(world->events.back(), "RemoveObjectFromTile 0 players=1 enemies=0");
    EXPECT_EQ(world->Tile(0).TileObject(), nullptr);
}

TEST_F(PlayerControllerTest, AMergeKeepsTheMainArmyAndDropsTheOtherWithoutADeath) {
    auto& armies = SpawnArmies({2, 3, 1});
    PlayerObject& main = *armies[1];
    PlayerObject& second = *armies[0];
    const engine::Handle<engine::GameObject> secondRoot(&second.ObjectTransform()->gameObject());
    std::vector<ISoldier*> expected;
    // The expected order is the main army's three soldiers, then the second army's two, although
    // the second army comes first in the list.
    for (auto& s : main.GetSoldiers()) expected.push_back(s.Get());
    for (auto& s : second.GetSoldiers()) expected.push_back(s.Get());

    bus->JoinPlayersEvent(&main, &second);
    ASSERT_EQ(armies.size(), 2u);
    EXPECT_EQ(armies[0].Get(), &main);
    ASSERT_EQ(main.GetSoldierCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(main.GetSoldierByIndex(i), expected[static_cast<std::size_t>(i)]);
        EXPECT_EQ(main.GetSoldierByIndex(i)->GetTransform().parent(), main.SoldiersParent());
        EXPECT_EQ(static_cast<PlayerSoldier*>(main.GetSoldierByIndex(i))->Army(), &main);
    }
    EXPECT_EQ(Label(main).text, "5");
    EXPECT_TRUE(Pulsing(main));
    // players=3 shows that the tile is cleared while the second army is still listed. This removal
    // is forced, unlike the one after a death.
    EXPECT_EQ(world->events, std::vector<std::string>{"RemoveObjectFromTile 0 force players=3 enemies=0"});
    EXPECT_TRUE(context.vibration.requested().empty());
    Step();
    // The second army's root is gone, yet all five soldiers remain, because they were moved under
    // the main army's parent first.
    EXPECT_FALSE(secondRoot);
    EXPECT_EQ(main.GetSoldierCount(), 5);
}

TEST_F(PlayerControllerTest, AMergeNeverDestroysAnotherArmyRegisteredOnTheSameTile) {
    auto& armies = SpawnArmies({1, 1, 1});
    PlayerObject& main = *armies[0];
    PlayerObject& second = *armies[1];
    PlayerObject& third = *armies[2];
    // The third army arrived on the tile the second one set out from.
    world->Tile(1).SetTileObject(&third);
    const engine::Handle<engine::GameObject> secondRoot(&second.ObjectTransform()->gameObject());
    bus->JoinPlayersEvent(&main, &second);
    Step();
    EXPECT_FALSE(secondRoot);
    EXPECT_EQ(world->Tile(1).TileObject(), &third);
    EXPECT_TRUE(third.ObjectTransform());
    // No tile removal may be logged, since tile 1 now belongs to the third army. The second army's
    // object has to go without it.
    EXPECT_TRUE(world->events.empty());
}

TEST_F(PlayerControllerTest, DoubleAddsAsManySoldiersAsTheArmyHas) {
    PlayerObject& army = *SpawnArmies({4})[0];
    PowerUpObject& dbl = SpawnPowerUp(5, PowerUpType::Double, 0);
    const engine::Handle<engine::GameObject> powerUpRoot(&dbl.ObjectTransform()->gameObject());
    EXPECT_EQ(dbl.Add(), 0);
    EXPECT_TRUE(Grey(dbl).empty());

    bus->PickUpPowerUpEvent(&dbl, &army);
    EXPECT_EQ(army.GetSoldierCount(), 8);
    EXPECT_EQ(Label(army).text, "8");
    EXPECT_TRUE(Pulsing(army));
    // The object survives until the next step, so its layer is switched at once to keep raycasts
    // from hitting a power-up that is already spent.
    EXPECT_EQ(powerUpRoot->layer(), engine::Layers::kIgnoreRaycast);
    EXPECT_EQ(world->events, std::vector<std::string>{"RemoveObjectFromTile 5 force players=1 enemies=0"});
    Step();
    EXPECT_FALSE(powerUpRoot);
}

TEST_F(PlayerControllerTest, AddHandsOverTheGreySoldiersStillStandingThere) {
    PlayerObject& army = *SpawnArmies({2})[0];
    PowerUpObject& add = SpawnPowerUp(5, PowerUpType::Add, 5);
    EXPECT_EQ(add.Add(), 5);
    EXPECT_EQ(Label(add.ObjectTransform()).text, "5");
    std::vector<PlayerSoldier*> grey = Grey(add);
    ASSERT_EQ(grey.size(), 5u);
    for (PlayerSoldier* s : grey) EXPECT_EQ(s->GetState(), SoldierState::Unassigned);
    const engine::Transform* objectCenter = add.ObjectTransform()->Find("ObjectCenter");
    EXPECT_EQ(grey[0]->playerCenter.Get(), &objectCenter->gameObject());

    // Two are gone before the army gets there.
    grey[0]->gameObject().SetActive(false);
    // One grey soldier is inactive and one destroyed, so three of the five are left to hand over:
    // 2 + 3 = 5 in the army.
    scene().Destroy(grey[1]->gameObject());
    Step();
    const engine::Vec3 where = grey[2]->GetPosition();

    bus->PickUpPowerUpEvent(&add, &army);
    EXPECT_EQ(army.GetSoldierCount(), 5);
    EXPECT_EQ(Label(army).text, "5");
    for (int i = 2; i < 5; ++i) {
        auto* s = static_cast<PlayerSoldier*>(army.GetSoldierByIndex(i));
        // The very same soldier objects are taken over, in order, behind the army's own two at
        // indices 0 and 1.
        EXPECT_EQ(s, grey[static_cast<std::size_t>(i)]);
        EXPECT_EQ(s->GetState(), SoldierState::Idle);
        EXPECT_TRUE(s->blueSoldierModel->activeSelf());
        EXPECT_EQ(s->GetTransform().parent(), army.SoldiersParent());
        EXPECT_EQ(s->playerCenter.Get(), &army.PlayerCenter()->gameObject());
    }
    // Changing parents must not move a soldier in the world.
    EXPECT_EQ(grey[2]->GetPosition(), where);
    const engine::Handle<engine::GameObject> kept(&grey[2]->gameObject());
    Step();
    EXPECT_TRUE(kept);
    EXPECT_EQ(world->Tile(5).TileObject(), nullptr);
}

TEST_F(PlayerControllerTest, SoldiersBeyondTheBodiesWaitInTheReserveAndReplaceTheFallen) {
    players->maxSoldierBodies = 5;
    auto& armies = SpawnArmies({4, 3});
    PlayerObject& army = *armies[0];
    PlayerObject& other = *armies[1];
    // `count` includes the reserve, while `bodies` covers just the soldiers standing in the scene.
    // The label shows the former.
    const auto expect = [&](int count, int bodies) {
        EXPECT_EQ(army.GetSoldierCount(), count);
        EXPECT_EQ(army.BodyCount(), bodies);
        EXPECT_EQ(army.GetSoldiers().size(), static_cast<std::size_t>(bodies));
        EXPECT_EQ(Label(army).text, std::to_string(count));
    };
    // 4 doubled is 8: five bodies and three in reserve.
    bus->PickUpPowerUpEvent(&SpawnPowerUp(5, PowerUpType::Double, 0), &army);
    expect(8, 5);
    PowerUpObject& add = SpawnPowerUp(6, PowerUpType::Add, 2);
    const engine::Handle<engine::GameObject> grey(&Grey(add)[0]->gameObject());
    // The bodies are already at the cap, so both grey soldiers only raise the reserve, from 3 to
    // 5.
    bus->PickUpPowerUpEvent(&add, &army);
    expect(10, 5);
    // The grey soldiers left over go with their power-up.
    Step();
    EXPECT_FALSE(grey);
    bus->JoinPlayersEvent(&army, &other);
    expect(13, 5);

    // Of 13 soldiers eight are in reserve, so the fallen one is replaced and the bodies stay at 5.
    army.GetFirstSoldier()->OnDamage();
    expect(12, 5);
    // The first seven deaths use up the reserve, leaving 5 soldiers and 5 bodies. The eighth has
    // no replacement and leaves 4.
    for (int i = 0; i < 8; ++i) army.GetFirstSoldier()->OnDamage();
    expect(4, 4);
}

// A field of power-ups stands them a tile apart: past 20 grey soldiers the rest are counted, and
// the army that collects one stands them all up.
TEST_F(PlayerControllerTest, APowerUpShowsAtMostTwentyGreySoldiersAndHandsOverAll) {
    PlayerObject& army = *SpawnArmies({30})[0];
    EXPECT_EQ(army.BodyCount(), 30);
    PowerUpObject& add = SpawnPowerUp(5, PowerUpType::Add, 45);
    EXPECT_EQ(Grey(add).size(), 20u);
    EXPECT_EQ(Label(add.ObjectTransform()).text, "45");

    bus->PickUpPowerUpEvent(&add, &army);
    // 30 + 45 = 75, all with bodies: 20 grey soldiers were standing there, so 25 more had to be
    // made.
    EXPECT_EQ(std::pair(army.GetSoldierCount(), army.BodyCount()), std::pair(75, 75));
    EXPECT_EQ(Label(army).text, "75");
}

TEST_F(PlayerControllerTest, AnUnknownPowerUpIsReportedAndNothingIsMade) {
    // Looked up before the roots are counted, so that anything a first lookup might create is not
    // mistaken for a power-up.
    world->Tile(4);
    const std::size_t roots = scene().roots().size();
    bus->SpawnPowerUpEvent(&world->Tile(4), PowerUpType::Null, 3);
    EXPECT_TRUE(context.log.Contains(engine::LogLevel::Warning, "PowerUp does not exist: Null"));
    EXPECT_EQ(scene().roots().size(), roots);
    EXPECT_EQ(world->Tile(4).TileObject(), nullptr);
}

TEST_F(PlayerControllerTest, FindsAnArmyByItsRootOnly) {
    PlayerObject& army = *SpawnArmies({1})[0];
    EXPECT_EQ(bus->GetPlayerFromTransformEvent(army.ObjectTransform()), &army);
    EXPECT_EQ(bus->GetPlayerFromTransformEvent(army.SoldiersParent()), nullptr);
    // The centre's parent is the army's root itself, so this lookup succeeds where the soldiers'
    // parent fails.
    EXPECT_EQ(bus->GetPlayerFromTransformEvent(army.PlayerCenter()->parent()), &army);
}

TEST_F(PlayerControllerTest, ListLookupsWarnWithTheirFixedTexts) {
    PlayerObject& army = *SpawnArmies({0})[0];
    EXPECT_EQ(army.GetFirstSoldier(), nullptr);
    EXPECT_TRUE(context.log.Contains(engine::LogLevel::Warning, "Could not get player soldier by index. Error: "));
    // A transform without a PlayerSoldier is refused with a warning and the count stays at 0.
    // Removing null below leaves it unchanged as well.
    army.AddSoldier(&scene().CreateObject("Rock").transform());
    EXPECT_EQ(army.GetSoldierCount(), 0);
    EXPECT_TRUE(context.log.Contains(engine::LogLevel::Warning,
                                     "Could not add PlayerSoldier to _soldiers. Component not found."));
    army.RemoveSoldier(nullptr);
    EXPECT_EQ(army.GetSoldierCount(), 0);
}

TEST_F(PlayerControllerTest, LevelTeardownForgetsTheArmiesAndStopsPendingDeaths) {
    PlayerObject& army = *SpawnArmies({1, 1})[0];
    const engine::Handle<engine::GameObject> root(&army.ObjectTransform()->gameObject());
    army.GetFirstSoldier()->OnDamage();
    bus->RemoveObjectsEvent();
    EXPECT_EQ(bus->GetPlayerCountEvent(), 0);
    scene().Destroy(players->gameObject());
    // A full second is well past the moment when a dead army's object would normally go, so a root
    // that is still there means the pending removal was cancelled.
    Play(1.0f);
    EXPECT_TRUE(root);
}

}  // namespace
}  // namespace Quillmarch
