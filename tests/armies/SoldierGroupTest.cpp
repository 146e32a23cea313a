/*
 * Plays an army frame by frame with the tuning from the shipped settings file and measures the
 * crowd from outside: how far its outermost soldier strays, how close the nearest pair stands and
 * how fast anyone moves. The fixture spawns 20 soldiers and steps once; the tests then scatter
 * them, slide their centre or add more, and play on until the crowd should be in order again.
 * Positions are set directly, so it is left to the pull and the physics to restore it.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "armies/PlayerSoldier.h"
#include "armies/SoldierPull.h"
#include "content/Game.h"
#include "engine/services/Random.h"
#include "support/ArmyScene.h"

namespace Quillmarch {
namespace {

// The shipped soldier tuning, measured on a group of 20 in game time.
class SoldierGroupTest : public ::testing::Test, protected testsupport::ArmyScene {
protected:
    // The order matters: the settings must be in place before the templates are registered with
    // them, and the templates before the army is spawned. A failed load is reported with EXPECT
    // because ASSERT cannot be used in a constructor.
    SoldierGroupTest() {
        std::string problem;
        const auto shipped = LoadSoldierSettings(content::ContentDir() / content::kSoldierSettingsFile, problem);
        EXPECT_TRUE(shipped) << problem;
        if (shipped) settings = std::make_shared<const SoldierSettings>(*shipped);
        content::RegisterArmyTemplates(context.templates, context.layers, settings);
        army = &*SpawnArmies({20})[0];
        center = army->PlayerCenter();
        Step();
    }
    PlayerSoldier& Soldier(std::size_t i) const { return *static_cast<PlayerSoldier*>(army->GetSoldiers()[i].Get()); }
    float Farthest() const {
        float d = 0;
        for (const auto& s : army->GetSoldiers())
            d = std::max(d, engine::Vec3::Distance(s->GetPosition(), center->position()));
        return d;
    }
    // Distance between the closest two soldiers, in soldier diameters.
    float Closest() const {
        float d = 1e9f;
        const SoldierList& list = army->GetSoldiers();
        for (std::size_t i = 0; i < list.size(); ++i) {
            for (std::size_t j = i + 1; j < list.size(); ++j) {
                d = std::min(d, engine::Vec3::Distance(list[i]->GetPosition(), list[j]->GetPosition()));
            }
        }
        // Two bodies that just touch measure 1, so the 0.75 asked of a resting crowd lets a pair
        // overlap by up to a quarter of a diameter.
        return d / (2 * settings->bodyRadius);
    }
    float Fastest() const {
        float v = 0;
        for (std::size_t i = 0; i < army->GetSoldiers().size(); ++i)
            v = std::max(v, Soldier(i).rb->velocity().Magnitude());
        return v;
    }

    PlayerObject* army = nullptr;
    engine::Transform* center = nullptr;
};

TEST_F(SoldierGroupTest, AScatteredGroupGathersAroundItsCentreWithinHalfASecond) {
    // The fixed seed makes the scatter the same on every run.
    engine::Random scatter(3);
    for (std::size_t i = 0; i < army->GetSoldiers().size(); ++i) {
        const float a = scatter.Range(0.0f, 6.2831853f);
        // At most 1.4 from the centre, so nobody is far enough out for the catch-up jump and the
        // force alone has to gather them.
        const float r = scatter.Range(0.5f, 1.4f);
        Soldier(i).rb->setPosition(center->position() + engine::Vec3{std::cos(a), 0, std::sin(a)} * r);
    }
    Play(0.6f);
    EXPECT_LT(Farthest(), 0.6f);
    EXPECT_LT(Fastest(), PlayerSoldier::MIN_WALKING_SPEED);
    EXPECT_GT(Closest(), 0.75f);
}

TEST_F(SoldierGroupTest, FollowsACentreSlidingAtTenUnitsPerSecondWithoutStragglers) {
    Play(0.5f);
    const engine::Vec3 directions[] = {{1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    for (const engine::Vec3 dir : directions) {
        // Gives each direction its own number in a failure message: 1, -2 and -1.
        SCOPED_TRACE(dir.x + 2 * dir.z);
        float speed = 0;
        float farthest = 0;
        float closest = 1e9f;
        // Accelerating at 100 units/s² as armies do, then a second at full speed.
        for (int frame = 0; frame < 66; ++frame) {
            // Each frame adds 1.67, so full speed is reached on the sixth frame and the other 60
            // make up the second at 10 units/s.
            speed = std::min(speed + 100.0f / 60.0f, 10.0f);
            center->setPosition(center->position() + dir * (speed / 60.0f));
            Step();
            // The first 12 frames are left out of the lag, as the crowd is still getting under
            // way; crowding is measured from the first frame.
            if (frame >= 12) farthest = std::max(farthest, Farthest());
            closest = std::min(closest, Closest());
        }
        // Nobody falls far behind its place (the catch-up jump waits 1.4 beyond it).
        EXPECT_LT(farthest, CrowdPlace(20) + 0.6f);
        // Soldiers push each other aside instead of passing through.
        EXPECT_GT(closest, 0.15f);
        // The centre stands still for half a second, so the next direction starts from a gathered
        // crowd.
        Play(0.5f);
        EXPECT_LT(Farthest(), 0.6f);
        EXPECT_GT(Closest(), 0.75f);
    }
}

TEST_F(SoldierGroupTest, ASettledGroupSleepsAndWakesWhenItsCentreMoves) {
    Play(2.0f);
    const auto sleeping = [this] {
        return std::count_if(army->GetSoldiers().begin(), army->GetSoldiers().end(),
                             [](const auto& s) { return static_cast<PlayerSoldier*>(s.Get())->rb->IsSleeping(); });
    };
    EXPECT_EQ(sleeping(), 20);
    center->setPosition(center->position() + engine::Vec3{1, 0, 0});
    Step();
    // One step is enough to wake the whole group, not just the soldiers farthest from the centre.
    EXPECT_EQ(sleeping(), 0);
}

// Doubling drops a crowd's new soldiers among its old ones all at once: they spread out over
// the crowd's place, stand without overlapping and fall asleep.
TEST_F(SoldierGroupTest, AnyCrowdStandsSideBySideWithinItsPlaceAndSleeps) {
    // The same army grows from 20 to 100 and on to 400, so the sizes must rise. The larger crowd
    // gets more time to spread out.
    for (const auto& [soldiers, seconds] : {std::pair{100, 3.0f}, std::pair{400, 8.0f}}) {
        SCOPED_TRACE(soldiers);
        // Adds only the difference: 80 soldiers first, then 300.
        players->AddSoldiersToPlayer(army, soldiers - army->GetSoldierCount());
        Play(seconds);
        EXPECT_LT(Farthest(), CrowdPlace(soldiers) + 0.1f);
        EXPECT_GT(Closest(), 0.75f);
        const auto asleep = std::count_if(army->GetSoldiers().begin(), army->GetSoldiers().end(), [](const auto& s) {
            return static_cast<PlayerSoldier*>(s.Get())->rb->IsSleeping();
        });
        EXPECT_EQ(asleep, soldiers);
    }
}

}  // namespace
}  // namespace Quillmarch
