/*
 * Casts rays at a small fixed scene and checks which collider answers, how far away and where. The
 * fixture lays three colliders along +X before each test, and a table of rays then varies origin,
 * direction, length and layer mask against that one layout. The later tests change the scene
 * between two rays and call no physics step themselves, so they show what a query picks up at once
 * and what it leaves to the next step. A result is an optional, empty when the ray met nothing.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineScene.h"

namespace engine {
namespace {

constexpr int kArmies = 8;
constexpr int kObjects = 9;

// Along +X from the origin: a circle of radius 0.5 at x = 3 on one layer, a 1 × 1 box at x = 6 on
// another, and a trigger circle at x = 9.
class RaycastTest : public ::testing::Test, protected testsupport::EngineScene {
protected:
    // The near sides lie at x = 2.5, 5.5 and 8.5, which is where the expected distances come from.
    // The fixture is built anew for each test, so one test may move or disable a collider without
    // affecting another.
    RaycastTest() {
        auto& a = Object("Army", {3, 0, 0});
        a.setLayer(kArmies);
        a.AddComponent<CircleCollider>();
        auto& b = Object("Enemy", {6, 0, 0});
        b.setLayer(kObjects);
        b.AddComponent<BoxCollider>();
        auto& t = Object("Zone", {9, 0, 0});
        t.AddComponent<CircleCollider>().isTrigger = true;
    }
    PhysicsWorld& physics() { return scene().physics(); }
};

struct RayCase {
    const char* what;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    LayerMask mask;
    const char* hit;  // null: nothing
    float distance;
};

TEST_F(RaycastTest, ReportsTheFirstColliderWithinLengthAndMask) {
    const LayerMask all = Layers::DefaultRaycastMask();
    const RayCase cases[] = {
        {"first along the ray", {0, 0, 0}, {1, 0, 0}, 100, all, "Army", 2.5f},
        {"mask skips the first", {0, 0, 0}, {1, 0, 0}, 100, 1u << kObjects, "Enemy", 5.5f},
        {"mask with no collider", {0, 0, 0}, {1, 0, 0}, 100, 1u << 20, nullptr, 0},
        {"too short", {0, 0, 0}, {1, 0, 0}, 2.4f, all, nullptr, 0},
        {"just long enough", {0, 0, 0}, {1, 0, 0}, 2.51f, all, "Army", 2.5f},
        {"starting inside a collider skips it", {3, 0, 0}, {1, 0, 0}, 100, all, "Enemy", 2.5f},
        {"starting inside a box skips it", {6.2f, 0, 0}, {1, 0, 0}, 100, all, "Zone", 2.3f},
        {"pointing away", {0, 0, 0}, {-1, 0, 0}, 100, all, nullptr, 0},
        {"direction need not be unit", {0, 0, 0}, {4, 0, 0}, 100, all, "Army", 2.5f},
        {"height is ignored", {0, 0.5f, 0}, {1, 0, 0}, 100, all, "Army", 2.5f},
        {"straight up hits nothing", {3, -5, 0}, {0, 1, 0}, 100, all, nullptr, 0},
        {"zero length", {0, 0, 0}, {1, 0, 0}, 0, all, nullptr, 0},
        {"triggers are hit", {7, 0, 0}, {1, 0, 0}, 100, all, "Zone", 1.5f},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = physics().Raycast(c.origin, c.direction, c.maxDistance, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        // ASSERT leaves the whole test here, because the lines below look into the hit; the trace
        // names the row that failed.
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->gameObject().name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // Each row with a hit casts along +X, so only x moves and the side that was met faces back
        // along -X. From x = 6.2 a distance of 2.3 gives 8.5, the near side of the trigger circle.
        EXPECT_NEAR(hit->point.x, c.origin.x + c.distance, 1e-3f);
        EXPECT_FLOAT_EQ(hit->point.y, c.origin.y);
        EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
    }
}

TEST_F(RaycastTest, TriggersCanBeLeftOutPerQueryOrForTheWorld) {
    // From x = 7 the trigger circle is the only collider ahead, so a hit or a miss tells how
    // triggers were treated. The argument of a query wins over the world's setting: Collide still
    // finds the circle with `queriesHitTriggers` off.
    EXPECT_FALSE(physics().Raycast({7, 0, 0}, {1, 0, 0}, 100, Layers::kAll, QueryTriggers::Ignore));
    physics().queriesHitTriggers = false;
    EXPECT_FALSE(physics().Raycast({7, 0, 0}, {1, 0, 0}, 100));
    EXPECT_TRUE(physics().Raycast({7, 0, 0}, {1, 0, 0}, 100, Layers::kAll, QueryTriggers::Collide));
}

TEST_F(RaycastTest, SeesChangesMadeByCodeWithoutWaitingForAStep) {
    GameObject& army = *scene().Find("Army");
    auto hit = physics().Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Army");
    army.transform().setPosition({0, 0, 2});  // moved out of the way by its transform
    hit = physics().Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->transform(), &scene().Find("Enemy")->transform());

    hit = physics().Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    // The circle now stands at z = 2 with radius 0.5, so its near side is 1.5 away; a radius of 1
    // brings that to 1.0.
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);

    army.GetComponent<CircleCollider>()->radius = 1.0f;
    EXPECT_NEAR(physics().Raycast({0, 0, 0}, {0, 0, 1})->distance, 1.0f, 1e-3f);

    // A collected power-up leaves the rays by moving to "Ignore Raycast".
    army.setLayer(Layers::kIgnoreRaycast);
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}));

    // The ray below uses kAll in place of the default mask, so its miss comes from the disabled
    // collider and not from the layer set above.
    army.GetComponent<CircleCollider>()->setEnabled(false);
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, Layers::kAll));
}

// A ray leaves dynamic bodies where the last step put them, and sees kinematic ones where code
// put them, also right after a body turns kinematic or joins the world.
TEST_F(RaycastTest, SeesKinematicBodiesMovedByCodeAndLeavesDynamicOnesToTheStep) {
    GameObject& army = *scene().Find("Army");
    auto& body = army.AddComponent<Rigidbody>();
    auto hitName = [&] {
        const auto hit = physics().Raycast({0, 0, 0}, {1, 0, 0});
        return hit ? hit->collider->gameObject().name() : std::string();
    };
    EXPECT_EQ(hitName(), "Army");
    army.transform().setPosition({0, 0, 2});
    EXPECT_EQ(hitName(), "Army");  // not stepped yet

    // The transform is already at z = 2 while the body still stands at x = 3. Once kinematic, the
    // body follows its transform without a step, and the ray passes on to the box.
    body.setKinematic(true);
    EXPECT_EQ(hitName(), "Enemy");
    army.transform().setPosition({3, 0, 0});
    EXPECT_EQ(hitName(), "Army");

    // Its near side is at x = 0.75, before the army's at 2.5, so it must be the first hit as soon
    // as it has joined.
    auto& late = Object("Late", {1, 0, 0});
    late.AddComponent<CircleCollider>().radius = 0.25f;
    late.AddComponent<Rigidbody>().setKinematic(true);
    EXPECT_EQ(hitName(), "Late");
    late.transform().setPosition({1, 0, 5});
    EXPECT_EQ(hitName(), "Army");
}

TEST_F(RaycastTest, BoxesTurnAndScaleWithTheirObject) {
    GameObject& enemy = *scene().Find("Enemy");
    enemy.transform().setLocalScale({3, 1, 1});
    EXPECT_NEAR(physics().Raycast({5, 0, 5}, {0, 0, -1})->distance, 4.5f, 1e-3f);  // x 4.5..7.5 now
    // Unturned, the box reaches z = 0.5, hence 5 - 0.5 = 4.5. Turned, it covers z -1.5..1.5 and x
    // 5.5..6.5: the ray at x = 6 stops after 3.5, and the one at x = 5, which hit before, now
    // misses.
    enemy.transform().setEulerAngles({0, 90, 0});                                  // long side now along Z
    EXPECT_NEAR(physics().Raycast({6, 0, 5}, {0, 0, -1})->distance, 3.5f, 1e-3f);
    EXPECT_FALSE(physics().Raycast({5, 0, 5}, {0, 0, -1}, 100, 1u << kObjects));
}

}  // namespace
}  // namespace engine
