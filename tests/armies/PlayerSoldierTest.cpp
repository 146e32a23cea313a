/*
 * Drives single soldiers and small armies through a simulated scene and checks how they die, fire,
 * turn, walk and change sides. Time moves only when a test calls Step or Play, so each check sits
 * at a known point of an animation. A soldier's state links the tests: death ends its target's
 * lock on it, blocks a second removal and outlasts a later Init. Turning has two stages, a timed
 * rotation and then a lock that follows the target.
 */
#include "armies/PlayerSoldier.h"

#include <gtest/gtest.h>

#include "armies/EnemySoldier.h"
#include "engine/graphics/Renderer.h"
#include "engine/tween/TweenEngine.h"
#include "support/ArmyScene.h"

namespace Quillmarch {
namespace {

using content::kEnemySoldierTemplate;
using content::kPlayerSoldierTemplate;

class PlayerSoldierTest : public ::testing::Test, protected testsupport::ArmyScene {
protected:
    // A soldier on its own (no centre, so nothing pulls it), started.
    template <class Soldier = PlayerSoldier>
    Soldier& Lone(engine::Vec3 at, const char* prefab = kPlayerSoldierTemplate) {
        Soldier* s = scene().Instantiate(prefab, at)->GetComponent<Soldier>();
        // One step lets the new object start before a test uses it.
        Step();
        return *s;
    }
    // The colour of the first sprite shown on the soldier.
    static engine::Color SpriteColor(const PlayerSoldier& s) {
        const auto* sprite = s.gameObject().GetComponentInChildren<engine::SpriteRenderer>();
        // A soldier with no visible sprite gives the clear colour, so a colour check fails instead
        // of reading through null.
        return sprite ? sprite->material.color : engine::Color::Clear();
    }
    static float Yaw(const ISoldier& s) { return s.GetTransform().eulerAngles().y; }
    // Whether `s` faces `point` on the ground plane.
    static bool Faces(const ISoldier& s, engine::Vec3 point) {
        const engine::Vec3 to = (point - s.GetPosition()).Normalized();
        // The dot product of two unit vectors is the cosine of the angle between them, so 0.999
        // allows about 2.6 degrees.
        return engine::Vec3::Dot(s.GetTransform().forward(), to) > 0.999f;
    }
};

TEST_F(PlayerSoldierTest, DamageRaisesOneRemovalWhileDeadAndBeforeTheShrink) {
    PlayerObject& army = *SpawnArmies({2})[0];
    auto* soldier = static_cast<PlayerSoldier*>(army.GetFirstSoldier());
    engine::Transform& model = soldier->soldierTransform->transform();
    struct Seen {
        int raised = 0;
        SoldierState state = SoldierState::None;
        bool shrinking = false;
        PlayerObject* army = nullptr;
    } seen;
    // Records what is true at the moment of the event, since by the time OnDamage returns the
    // shrink has already begun. Being a component gives it access to the scene's tweens.
    struct Listener : engine::Component {
        Seen* seen = nullptr;
        engine::Transform* model = nullptr;
        void Removed(PlayerObject* obj, PlayerSoldier* s) {
            ++seen->raised;
            seen->state = s->GetState();
            seen->shrinking = scene().tweens().IsTweening(*model);
            seen->army = obj;
        }
    };
    auto& listener = Add<Listener>("Listener");
    listener.seen = &seen;
    listener.model = &model;
    bus->OnRemoveSoldierFromPlayer.Subscribe(&listener, &Listener::Removed);

    soldier->OnDamage();
    // The second hit finds the soldier dead and must not raise the event again, or the army would
    // count the loss twice.
    soldier->OnDamage();
    EXPECT_EQ(seen.raised, 1);
    EXPECT_EQ(seen.state, SoldierState::Dead);
    EXPECT_FALSE(seen.shrinking);
    EXPECT_EQ(seen.army, &army);
    EXPECT_TRUE(scene().tweens().IsTweening(model));
    EXPECT_EQ(army.GetSoldierCount(), 1);
}

TEST_F(PlayerSoldierTest, DyingShrinksThenDestroysItselfAndLeavesItsBurstInTheScene) {
    PlayerSoldier& soldier = Lone({1, 0, 2});
    // Handles turn empty when their object is destroyed, so they can be tested after the soldier
    // is gone, when the plain reference no longer can.
    const engine::Handle<engine::GameObject> object(&soldier.gameObject());
    const engine::Handle<engine::ParticleSystem> burst = soldier.deathParticles;
    soldier.OnDamage();
    // At 0.2 seconds the shrink is under way; after 0.15 more it is over and the object is gone.
    Play(0.2f);
    ASSERT_TRUE(object);
    EXPECT_LT(soldier.soldierTransform->transform().localScale().x, 1.0f);
    ASSERT_TRUE(burst);
    // The burst has left the soldier's hierarchy, so it neither shrinks with the model nor is
    // destroyed with the soldier.
    EXPECT_EQ(burst->transform().parent(), nullptr);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_FLOAT_EQ(burst->transform().localScale().x, 0.35f);
    Play(0.15f);
    EXPECT_FALSE(object);
    EXPECT_TRUE(burst);
}

TEST_F(PlayerSoldierTest, FiresOnlyAtALivingTargetAndEvenWhenDeadItself) {
    PlayerSoldier& shooter = Lone({0, 0, 0});
    auto& target = Lone<EnemySoldier>({0, 0, 3}, kEnemySoldierTemplate);

    shooter.Fire();  // no target yet
    EXPECT_FALSE(shooter.muzzleParticles->isPlaying());

    shooter.SetTarget(&target);
    // The shooter dies first, and its shot must still kill: being hit does not cancel a soldier's
    // fire.
    shooter.OnDamage();
    shooter.Fire();
    EXPECT_FALSE(target.IsAlive());
    EXPECT_TRUE(shooter.muzzleParticles->isPlaying());
    EXPECT_TRUE(shooter.tracerParticles->isPlaying());

    // Its target is dead now: a second shot is not even shown.
    shooter.muzzleParticles->Stop(true, true);
    shooter.Fire();
    EXPECT_FALSE(shooter.muzzleParticles->isPlaying());
}

// An enemy's frame rests while no lock holds, so the lock must wake it as it does a player's.
TEST_F(PlayerSoldierTest, EitherSideTurnsToItsTargetThenTracksItUntilItDies) {
    for (const bool enemy : {false, true}) {
        SCOPED_TRACE(enemy);
        // The second pass plays 20 units away, clear of what the first one left in the scene.
        const engine::Vec3 o{0, 0, enemy ? 20.0f : 0.0f};
        SoldierBase& soldier = enemy ? static_cast<SoldierBase&>(Lone<EnemySoldier>(o, kEnemySoldierTemplate))
                                     : static_cast<SoldierBase&>(Lone(o));
        SoldierBase& target =
            enemy ? static_cast<SoldierBase&>(Lone(o + engine::Vec3{3, 0, 0}))
                  : static_cast<SoldierBase&>(Lone<EnemySoldier>(o + engine::Vec3{3, 0, 0}, kEnemySoldierTemplate));
        Play(1.0f);  // standing idle first
        soldier.SetTarget(&target);
        EXPECT_FALSE(soldier.IsLockedToTarget());
        // The extra 0.05 seconds lets the turn finish and the lock take hold.
        Play(settings->rotateToDuration + 0.05f);
        EXPECT_TRUE(soldier.IsLockedToTarget());
        EXPECT_TRUE(Faces(soldier, target.GetPosition()));

        // The target jumps from the soldier's side to behind it. One step is enough to face it,
        // because a lock follows directly and starts no new timed turn.
        target.transform().setPosition(o + engine::Vec3{0, 0, -3});
        Step();
        EXPECT_TRUE(Faces(soldier, o + engine::Vec3{0, 0, -3}));

        target.OnDamage();
        // The facing is read after the target's death and before it moves again, so any further
        // tracking would change it.
        const float facing = Yaw(soldier);
        target.transform().setPosition(o + engine::Vec3{0, 0, 3});
        Step();
        EXPECT_FALSE(soldier.IsLockedToTarget());
        EXPECT_FLOAT_EQ(Yaw(soldier), facing);
    }
}

TEST_F(PlayerSoldierTest, RotateToCancelsATurnButNotALock) {
    PlayerSoldier& soldier = Lone({0, 0, 0});
    auto& target = Lone<EnemySoldier>({3, 0, 0}, kEnemySoldierTemplate);

    soldier.SetTarget(&target);
    Play(settings->rotateToDuration * 0.5f);
    // Halfway through, the soldier is sent towards -z instead. The wait that follows is longer
    // than a full turn, so a first turn left running would have ended in a lock.
    soldier.RotateTo({0, 0, -1});
    Play(settings->rotateToDuration + 0.1f);
    EXPECT_FALSE(soldier.IsLockedToTarget());
    EXPECT_TRUE(Faces(soldier, {0, 0, -5}));

    soldier.SetTarget(&target);
    Play(settings->rotateToDuration + 0.05f);
    ASSERT_TRUE(soldier.IsLockedToTarget());
    // The same call on a locked soldier has no lasting effect: it still faces the target on +x.
    soldier.RotateTo({0, 0, -1});
    Play(settings->rotateToDuration + 0.1f);
    EXPECT_TRUE(soldier.IsLockedToTarget());
    EXPECT_TRUE(Faces(soldier, target.GetPosition()));
}

TEST_F(PlayerSoldierTest, WalksOnlyAboveHalfAUnitPerSecondAndNeverWhileUnassigned) {
    // The limit itself does not count as walking: 0.5 stays idle and 0.6 moves. The last case is
    // well above it, so only being unassigned can hold the animation back.
    const struct {
        float speed;
        bool unassigned;
        SoldierState state;
        bool walking;
    } cases[] = {
        {0.5f, false, SoldierState::Idle, false},
        {0.6f, false, SoldierState::Moving, true},
        {3.0f, true, SoldierState::Unassigned, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        PlayerSoldier& soldier = Lone({0, 0, 0});
        if (c.unassigned) soldier.InitUnassigned(nullptr);
        // Damping would slow the body during the step, and 0.6 is too close to the limit to lose
        // any speed.
        soldier.rb->linearDamping = 0;
        soldier.rb->setVelocity({c.speed, 0, 0});
        Step();
        EXPECT_EQ(soldier.GetState(), c.state);
        EXPECT_EQ(soldier.animator->GetBool("Walking"), c.walking);
        // Removed before the next case, so that soldiers placed on the same spot do not push each
        // other.
        scene().Destroy(soldier.gameObject());
        Step();
    }
}

TEST_F(PlayerSoldierTest, InitShowsTheBlueModelOnlyWhenAdoptedFromAPowerUpAndNeverRevivesTheDead) {
    // An army of no soldiers still has a centre, which is what adoption needs.
    PlayerObject& army = *SpawnArmies({0})[0];
    PlayerSoldier& grey = Lone({0, 0, 0});
    grey.InitUnassigned(nullptr);
    EXPECT_EQ(grey.GetState(), SoldierState::Unassigned);
    EXPECT_FALSE(grey.blueSoldierModel->activeSelf());
    EXPECT_TRUE(grey.unassignedSoldierModel->activeSelf());
    EXPECT_TRUE(grey.animator->GetBool("Unassigned"));
    EXPECT_EQ(SpriteColor(grey), settings->unassignedColor);

    // Joining an army takes the soldier from Unassigned to Idle and swaps the grey model and
    // colour for the army's.
    grey.Init(&army, army.PlayerCenter());
    EXPECT_EQ(grey.GetState(), SoldierState::Idle);
    EXPECT_TRUE(grey.blueSoldierModel->activeSelf());
    EXPECT_FALSE(grey.unassignedSoldierModel->activeSelf());
    EXPECT_EQ(SpriteColor(grey), settings->defaultColor);
    EXPECT_EQ(grey.Army(), &army);
    // Adopted again, the model is not applied again.
    grey.blueSoldierModel->SetActive(false);
    grey.Init(&army, army.PlayerCenter());
    // The model was hidden by hand as a marker. It stays hidden because only a soldier that is
    // still unassigned gets its model switched.
    EXPECT_FALSE(grey.blueSoldierModel->activeSelf());
    grey.blueSoldierModel->SetActive(true);

    PlayerSoldier& dead = Lone({1, 0, 0});
    dead.OnDamage();
    // A dead soldier still receives its army and centre, but its state stays Dead.
    dead.Init(&army, army.PlayerCenter());
    EXPECT_EQ(dead.GetState(), SoldierState::Dead);
    EXPECT_EQ(dead.Army(), &army);
    EXPECT_EQ(dead.playerCenter.Get(), &army.PlayerCenter()->gameObject());
    dead.InitUnassigned(nullptr);
    EXPECT_EQ(dead.GetState(), SoldierState::Dead);
}

}  // namespace
}  // namespace Quillmarch
