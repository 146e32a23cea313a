/*
 * Checks the pull on one soldier from its position, its centre and the settings alone, with no
 * scene or physics. The tables walk the soldier outward and expect the answer to change from stop
 * to force and, for a player's soldier beyond the limit, to a jump; a crowd's place adds a zone of
 * rest and makes the distances count from its edge. An enemy's soldier follows its own force curve
 * and is never made to jump.
 */
#include "armies/SoldierPull.h"

#include <gtest/gtest.h>

namespace Quillmarch {
namespace {

using Kind = SoldierPull::Kind;

// Magnitudes are written as positive numbers; the test turns them into a pull along -X, toward the
// centre.
struct PullCase {
    const char* what;
    float distance;     // soldier on +X of a centre at the origin
    float centreMoved;  // how far the centre moved since the previous step
    Kind kind;
    float magnitude;  // of the force or the jump, toward the centre
};

// Default settings: attractionForce 300, maxDistanceFromCenter 1.5.
const PullCase kPlayerCases[] = {
    {"at the centre", 0.0f, 0.0f, Kind::Stop, 0},
    {"exactly 0.1 stops", 0.1f, 0.0f, Kind::Stop, 0},
    {"inside 0.5 grows with the distance", 0.3f, 0.0f, Kind::Force, 300 * 0.6f},
    {"exactly 0.5 gives factor 1", 0.5f, 0.0f, Kind::Force, 300},
    {"inside 0.5 ignores the centre's movement", 0.4f, 0.3f, Kind::Force, 300 * 0.8f},
    {"beyond 0.5 with a still centre: factor 1", 1.0f, 0.0f, Kind::Force, 300},
    {"beyond 0.5 with the centre moving 0.25: factor 1.5", 1.0f, 0.25f, Kind::Force, 450},
    {"exactly maxDistanceFromCenter is still pulled", 1.5f, 0.0f, Kind::Force, 300},
    {"further out jumps 1.2 units", 1.6f, 0.0f, Kind::Jump, 1.2f},
};

TEST(PlayerPull, FollowsTheRulesAtEachDistance) {
    const SoldierSettings settings;
    for (const PullCase& c : kPlayerCases) {
        SCOPED_TRACE(c.what);
        const engine::Vec3 centre{0, 0, 0};
        // The centre moves along Z while the soldier stands on X, so its movement may strengthen
        // the pull but must not tilt it: 0.25 of movement raises 300 to 450 on X and leaves Z at
        // 0.
        const engine::Vec3 lastCentre{0, 0, c.centreMoved};
        const SoldierPull pull = PlayerPull({c.distance, 0, 0}, centre, lastCentre, settings);
        EXPECT_EQ(pull.kind, c.kind);
        EXPECT_NEAR(pull.vector.x, -c.magnitude, 1e-3f);
        EXPECT_FLOAT_EQ(pull.vector.y, 0);
        EXPECT_FLOAT_EQ(pull.vector.z, 0);
    }
}

TEST(PlayerPull, PushesOnTheGroundPlaneOnlyAndScalesWithTheSettings) {
    SoldierSettings settings;
    settings.attractionForce = 100;
    // A centre raised above the soldier pulls along X and Z only.
    const SoldierPull pull = PlayerPull({0, 0, 0}, {0.3f, 0.4f, 0}, {0.3f, 0.4f, 0}, settings);
    ASSERT_EQ(pull.kind, Kind::Force);
    // 0.3 along X is 0.6 of the 0.5 at which the factor reaches 1, so 0.6 of the force of 100
    // gives 60. The height of 0.4 adds nothing along Y.
    EXPECT_NEAR(pull.vector.x, 0.6f * 100 * 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(pull.vector.y, 0);
}

TEST(CrowdPlace, GivesEverySoldierRoomBesideTheOthers) {
    // An empty army and a lone soldier share the smallest place, so the radius never falls to
    // zero.
    EXPECT_FLOAT_EQ(CrowdPlace(0), 0.1f);
    EXPECT_FLOAT_EQ(CrowdPlace(1), 0.1f);
    const float body = SoldierSettings{}.bodyRadius;
    for (const int soldiers : {4, 20, 100, 400, 1600}) {
        SCOPED_TRACE(soldiers);
        const float place = CrowdPlace(soldiers);
        // The disc's area per soldier against a body's: loosely packed, never squeezed.
        const float room = place * place / (static_cast<float>(soldiers) * body * body);
        // Pi cancels out of the two areas, so 1 would mean bodies filling the whole disc. Equal
        // circles cover at most about 0.91 of a plane, which needs a room of about 1.1, so 1.3
        // leaves some slack.
        EXPECT_GT(room, 1.3f);
        EXPECT_LT(room, 2.0f);
    }
}

TEST(SoldierPull, MeasuresFromTheEdgeOfTheCrowdsPlaceAndLetsItRest) {
    const SoldierSettings settings;
    // With this place the results match those of a bare centre 0.9 nearer: 1.2 acts like 0.3 and
    // gives 0.6 of the force, 1.4 like 0.5 and gives all of it, and 2.5 like 1.6, which jumps.
    const float place = 1.0f;
    const struct {
        float distance;
        Kind player;
        float playerMagnitude;
        bool wakes;            // with the centre standing still
        float enemyMagnitude;  // 0: as the player's kind
    } cases[] = {
        {0.05f, Kind::Stop, 0, true, 0},
        {0.5f, Kind::Rest, 0, true, 0},
        {1.0f, Kind::Rest, 0, true, 0},
        // Pressed against its resting crowd: pushed, but not woken for it.
        {1.2f, Kind::Force, 300 * 0.6f, false, 300 * 0.3f},
        {1.4f, Kind::Force, 300, false, 300 * 0.5f},
        {2.35f, Kind::Force, 300, true, 300},
        {2.5f, Kind::Jump, 1.2f, true, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        const SoldierPull player = PlayerPull({c.distance, 0, 0}, {}, {}, settings, place);
        EXPECT_EQ(player.kind, c.player);
        EXPECT_NEAR(player.vector.x, -c.playerMagnitude, 1e-3f);
        EXPECT_EQ(player.wakes, c.wakes);
        // Once the centre moves, every pull wakes.
        EXPECT_TRUE(PlayerPull({c.distance, 0, 0}, {}, {0, 0, 0.1f}, settings, place).wakes);
        const SoldierPull enemy = EnemyPull({c.distance, 0, 0}, {}, settings, place);
        // At 2.5, where a player's soldier jumps, an enemy's is still pulled with the full force.
        // Where no force is expected, both stop or rest alike.
        EXPECT_EQ(enemy.kind, c.enemyMagnitude > 0 ? Kind::Force : c.player);
        EXPECT_NEAR(enemy.vector.x, -c.enemyMagnitude, 1e-3f);
    }
}

TEST(EnemyPull, ClampsTheForceAtOneUnitAndStopsWithinATenth) {
    const SoldierSettings settings;
    const struct {
        float distance;
        Kind kind;
        float magnitude;
    } cases[] = {{0.05f, Kind::Stop, 0},
                 {0.1f, Kind::Stop, 0},
                 {0.5f, Kind::Force, 150},
                 {1.0f, Kind::Force, 300},
                 {3.0f, Kind::Force, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        // The enemy's force is 300 times the distance up to one unit, so 0.5 gives 150, where a
        // player's soldier already gets the full 300.
        const SoldierPull pull = EnemyPull({0, 0, c.distance}, {0, 0, 0}, settings);
        EXPECT_EQ(pull.kind, c.kind);
        EXPECT_NEAR(pull.vector.z, -c.magnitude, 1e-3f);
    }
}

}  // namespace
}  // namespace Quillmarch
