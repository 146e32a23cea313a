/*
 * Runs bodies through the physics step and checks the motion that comes back: speed under force
 * and damping, teleports, turning, ignored layers and switching a body off. State goes both ways,
 * from transform to body when code moves an object and from body to transform after a step. Some
 * tests run whole frames, which also gives components their FixedUpdate; others call Step or
 * SyncTransforms on the world directly, to fix the time that passes or to look at the state in
 * between.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineScene.h"

namespace engine {
namespace {

// Pushes its object's body with a constant force every physics step.
class Pusher : public Component {
public:
    explicit Pusher(Vec3 force) : _force(force) {}

protected:
    // A force lasts for one step only, so it is added again in each. The object must carry a
    // Rigidbody.
    void FixedUpdate() override { gameObject().GetComponent<Rigidbody>()->AddForce(_force); }

private:
    Vec3 _force;
};

class RigidbodyTest : public ::testing::Test, protected testsupport::EngineScene {
protected:
    Rigidbody& Soldier(const char* name, Vec3 at, float radius = 0.2f) {
        auto& o = Object(name, at);
        o.AddComponent<CircleCollider>().radius = radius;
        auto& body = o.AddComponent<Rigidbody>();
        body.freezeRotation = true;
        return body;
    }
};

TEST_F(RigidbodyTest, DampedCircleReachesTerminalSpeedAndCarriesItsTransform) {
    Rigidbody& body = Soldier("Soldier", {0, 0.25f, 0});
    body.mass = 2.0f;
    body.linearDamping = 4.0f;
    body.gameObject().AddComponent<Pusher>(Vec3{30, 7, 40});  // the height part is ignored
    Frames(300);
    // Speed settles at force / (mass × damping). The horizontal part (30, 40) is 50 long, so that
    // is 50 / (2 × 4) = 6.25.
    const float terminal = 50.0f / (2.0f * 4.0f);
    EXPECT_NEAR(body.velocity().Magnitude(), terminal, terminal * 0.01f);
    EXPECT_FLOAT_EQ(body.velocity().y, 0.0f);
    const Vec3 p = body.transform().position();
    // The body starts at x = z = 0 and is pushed in one direction, so its path keeps the force's
    // slope of 4 to 3.
    EXPECT_NEAR(p.z / p.x, 40.0f / 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p.y, 0.25f);
}

TEST_F(RigidbodyTest, ForceActsForOneStepAndVelocityCanBeSetBeforeTheBodyExists) {
    Rigidbody& body = Soldier("Soldier", {0, 0, 0});
    body.setVelocity({1, 5, 0});
    EXPECT_EQ(body.velocity(), Vec3(1, 0, 0));
    body.AddForce({50, 0, 0});
    // Forces add up until the step: 50 + 50 over 0.02 s at mass 1 adds 2, and the speed goes from
    // 1 to 3. The step then empties the sum, so the second one leaves the speed at 3.
    body.AddForce({50, 0, 0});
    scene().physics().Step(0.02f);
    EXPECT_NEAR(body.velocity().x, 1.0f + 100.0f * 0.02f, 1e-4f);  // mass 1
    EXPECT_EQ(body.pendingForce(), Vec3());
    scene().physics().Step(0.02f);
    EXPECT_NEAR(body.velocity().x, 3.0f, 1e-4f);
}

TEST_F(RigidbodyTest, TransformMovedByCodeTeleportsTheBody) {
    Rigidbody& body = Soldier("Soldier", {0, 0, 0});
    body.setVelocity({1, 0, 0});
    scene().physics().Step(0.5f);
    EXPECT_NEAR(body.transform().position().x, 0.5f, 1e-4f);
    // The next step starts from the new place and keeps the velocity: 5 + 1 × 0.5 = 5.5. Setting
    // the body's own position below works alike, from -1 to -0.5.
    body.transform().setPosition({5, 0, 5});
    scene().physics().Step(0.5f);
    EXPECT_NEAR(body.transform().position().x, 5.5f, 1e-4f);
    EXPECT_NEAR(body.transform().position().z, 5.0f, 1e-4f);
    body.setPosition({-1, 0, 0});
    scene().physics().Step(0.5f);
    EXPECT_NEAR(body.position().x, -0.5f, 1e-4f);
}

TEST_F(RigidbodyTest, BodyTurnedByCodeTurnsEveryShapeThatTurnsWithIt) {
    // A ray along Z at x = `before` meets the shape as it stands and misses it once its object has
    // turned a quarter round; one at x = 0 then meets it at `hitAfter`. The shapes: a long box
    // lying along X, and a circle set off along X from its object.
    struct Case {
        const char* shape;
        float before;
        float hitAfter;
    };
    // The box covers x -0.3..0.3 at first; turned, it is only 0.05 to either side and reaches 0.3
    // toward the ray, 5 - 0.3 = 4.7. The circle's centre swings round to x = 0, z = 4, so its near
    // side is at 4 - 0.2 = 3.8.
    for (const Case& c : {Case{"box", 0.2f, 4.7f}, Case{"offset circle", 1.0f, 3.8f}}) {
        SCOPED_TRACE(c.shape);
        // Each shape gets a scene of its own, or the first would still stand in the second one's
        // rays.
        EngineScene fresh;
        GameObject& o = fresh.Object("Turner", {0, 0, 5});
        if (std::string(c.shape) == "box") {
            o.AddComponent<BoxCollider>().size = {0.6f, 1.0f, 0.1f};
        } else {
            auto& circle = o.AddComponent<CircleCollider>();
            circle.radius = 0.2f;
            circle.center = {1.0f, 0, 0};
        }
        // Freezing keeps the simulation from turning the body; a turn made by code must still
        // reach it.
        o.AddComponent<Rigidbody>().freezeRotation = true;
        fresh.Frames(2);
        PhysicsWorld& world = fresh.scene().physics();
        EXPECT_TRUE(world.Raycast({c.before, 0, 0}, {0, 0, 1}).has_value());
        o.transform().setEulerAngles({0, 90, 0});
        fresh.Frames(2);
        EXPECT_FALSE(world.Raycast({c.before, 0, 0}, {0, 0, 1}).has_value());
        const auto after = world.Raycast({0, 0, 0}, {0, 0, 1});
        ASSERT_TRUE(after.has_value());
        EXPECT_NEAR(after->distance, c.hitAfter, 1e-3f);
    }
}

TEST_F(RigidbodyTest, LayersThatIgnoreEachOtherPassThrough) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore);
        Rigidbody& a = Soldier("A", {0, 0, 0}, 0.5f);
        Rigidbody& b = Soldier("B", {3, 0, 0}, 0.5f);
        b.gameObject().setLayer(8);
        scene().physics().IgnoreLayerCollision(0, 8, ignore);
        a.setVelocity({2, 0, 0});
        b.setVelocity({-2, 0, 0});
        Frames(90);
        // The pair starts 3 apart and closes at 4 units a second. Colliding circles stay about two
        // radii, 1.0, apart; ones that pass through change sides, and the gap turns negative.
        const float gap = b.position().x - a.position().x;
        if (ignore) {
            EXPECT_LT(gap, -1.0f);
        } else {
            EXPECT_GT(gap, 0.95f);
        }
        scene().Destroy(a.gameObject());
        scene().Destroy(b.gameObject());
        // Lets a frame carry out the destruction before the next pass puts a new pair into the
        // same scene.
        Frames();
    }
}

TEST_F(RigidbodyTest, FreeBodyTurnsItsTransformAboutTheVerticalAxis) {
    Rigidbody& body = Soldier("Spinner", {0, 0, 0});
    body.freezeRotation = false;
    body.transform().setEulerAngles({0, 30, 0});
    // Takes the 30° into the body before the step, which writes the body's angle back. A sign or
    // axis that differed between the two ways would show as a changed yaw.
    scene().physics().SyncTransforms();
    scene().physics().Step(0.02f);
    EXPECT_NEAR(body.transform().eulerAngles().y, 30.0f, 1e-2f);
    // The object's X axis stays Box2D's body axis after the write-back.
    EXPECT_NEAR(body.transform().right().x, std::cos(30.0f * 3.14159265f / 180.0f), 1e-4f);
    EXPECT_NEAR(body.transform().right().z, -std::sin(30.0f * 3.14159265f / 180.0f), 1e-4f);
}

TEST_F(RigidbodyTest, DisablingTheBodyLeavesItsColliderStatic) {
    Rigidbody& body = Soldier("Soldier", {0, 0, 0});
    scene().physics().SyncTransforms();
    auto* collider = body.gameObject().GetComponent<CircleCollider>();
    EXPECT_EQ(collider->attachedRigidbody(), &body);
    body.setEnabled(false);
    // A collider's link to its body is looked at after a sync. Without the body the collider stays
    // in the world, and it finds the same body again once that is enabled.
    scene().physics().SyncTransforms();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_TRUE(collider->inWorld());
    EXPECT_EQ(scene().physics().rigidbodyCount(), 0u);
    body.setEnabled(true);
    scene().physics().SyncTransforms();
    EXPECT_EQ(collider->attachedRigidbody(), &body);
}

}  // namespace
}  // namespace engine
