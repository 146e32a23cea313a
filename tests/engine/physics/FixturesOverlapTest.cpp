#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <random>

#include "engine/physics/FixturesOverlap.h"

namespace engine {
namespace {

// The quick answers for circles must be Box2D's own, most of all near touching.
TEST(FixturesOverlap, AgreesWithBox2DForCirclesAndOtherShapes) {
    b2World world(b2Vec2(0.0f, 0.0f));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-20.0f, 20.0f);
    std::uniform_real_distribution<float> size(0.01f, 2.0f);
    std::uniform_real_distribution<float> nudge(-2e-3f, 2e-3f);
    std::uniform_real_distribution<float> turn(-3.2f, 3.2f);
    int touching = 0;
    for (int i = 0; i < 4000; ++i) {
        b2BodyDef def;
        def.position.Set(place(random), place(random));
        def.angle = turn(random);
        b2Body* a = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = size(random);
        circle.m_p.Set(nudge(random) * 100.0f, 0.0f);  // set off from its body, as a collider's centre
        b2Fixture* fa = a->CreateFixture(&circle, 1.0f);

        // The second shape just touching the first, give or take a little, or anywhere.
        b2CircleShape other;
        other.m_radius = size(random);
        const float angle = turn(random);
        const b2Vec2 centre = a->GetWorldPoint(circle.m_p);
        const float gap = (i % 2 == 0) ? nudge(random) : place(random);
        def.position.Set(centre.x + std::cos(angle) * (circle.m_radius + other.m_radius + gap),
                         centre.y + std::sin(angle) * (circle.m_radius + other.m_radius + gap));
        def.angle = turn(random);
        b2Body* b = world.CreateBody(&def);
        b2Fixture* fb = nullptr;
        if (i % 5 == 0) {
            b2PolygonShape box;
            box.SetAsBox(size(random), size(random));
            fb = b->CreateFixture(&box, 1.0f);
        } else {
            fb = b->CreateFixture(&other, 1.0f);
        }
        const bool expected = b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, a->GetTransform(), b->GetTransform());
        ASSERT_EQ(FixturesOverlap(*fa, *fb), expected) << "pair " << i;
        ASSERT_EQ(FixturesOverlap(*fb, *fa), expected) << "pair " << i << " swapped";
        touching += expected;
        world.DestroyBody(a);
        world.DestroyBody(b);
    }
    EXPECT_GT(touching, 1000);  // both answers were tried often
}

}  // namespace
}  // namespace engine
