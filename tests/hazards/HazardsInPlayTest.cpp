#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "armies/PlayerSoldier.h"
#include "armies/SoldierSettings.h"
#include "content/Game.h"
#include "content/templates/ArmyTemplates.h"
#include "content/templates/HazardTemplates.h"
#include "hazards/MinefieldScript.h"
#include "hazards/SawbladeScript.h"
#include "support/PlayFixture.h"

namespace Quillmarch {
namespace {

// The hazards in the real game scene, with real swipes, movement and soldiers.
class HazardsInPlayTest : public ::testing::Test, protected testsupport::PlayFixture {
protected:
    PlayerObject& Army(std::size_t i) { return *(*bus().GetPlayerObjectsEvent())[i]; }
    SawbladeScript& Blade() { return Find<SawbladeScript>(); }
    engine::Vec3 BladeAt() { return Blade().graphicsTransform->transform().position(); }
    float SoldierRadius() {
        std::string problem;
        return LoadSoldierSettings(content::ContentDir() / content::kSoldierSettingsFile, problem).value().bodyRadius;
    }
};

TEST_F(HazardsInPlayTest, AnArmySlidingOverAMineLosesItsDamageAndGoesOn) {
    ASSERT_EQ(Play("# P10 M3 - - #"), "");
    Swipe('R');
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Armies(), (std::vector<std::string>{"4,0:7"}));
    EXPECT_TRUE(Find<MinefieldScript>().HasExploded());

    Swipe('L');  // back over the spent mine
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Armies(), (std::vector<std::string>{"1,0:7"}));
}

TEST_F(HazardsInPlayTest, AnArmySlidingAlongARowOfMinesBesideItLeavesThemArmed) {
    ASSERT_EQ(Play("P20 - - - #\nM2 M2 M2 - -"), "");
    Swipe('R');
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Armies(), (std::vector<std::string>{"3,0:20"}));
    const auto mines = scene().Find("Tilemap")->GetComponentsInChildren<MinefieldScript>();
    ASSERT_EQ(mines.size(), 3u);
    for (const MinefieldScript* mine : mines) EXPECT_FALSE(mine->HasExploded());
}

// The blade runs along row 1; the army crosses that row from below just as the blade reaches its
// column. The soldiers the blade's trigger touched died; the ones it never came near live on.
TEST_F(HazardsInPlayTest, ABladePassingAnArmyThatCrossesItsTrackKillsTheSoldiersItTouches) {
    ASSERT_EQ(Play("# - - - - - #\n# S1 - - - S1 #\n# - - P8 - - #\n# # # # # # #"), "");
    PlayerObject& army = Army(0);
    const engine::Vec3 crossing = army.Tile()->WorldPosition();
    // Swipe when the blade is most of a tile short of the army's column, so they meet.
    ASSERT_TRUE(StepUntil([&] { return BladeAt().x > crossing.x - 0.7f; }));

    std::map<const ISoldier*, float> closest;
    for (const auto& soldier : army.GetSoldiers()) closest[soldier.Get()] = 1e9f;
    std::vector<engine::Handle<ISoldier>> soldiers(army.GetSoldiers().begin(), army.GetSoldiers().end());
    auto measure = [&] {
        for (const auto& s : soldiers) {
            if (s && s->IsAlive()) {
                float& d = closest[s.Get()];
                d = std::min(d, engine::Vec3::Distance(s->GetPosition(), BladeAt()));
            }
        }
    };
    sim::QueueSwipe(context.input, context.screen, {0, 1});
    for (int i = 0; i < 60; ++i) {
        measure();
        Step();
    }
    ASSERT_TRUE(Settle());

    const float reach = content::kSawbladeTriggerRadius + SoldierRadius();
    int killed = 0;
    for (const auto& s : soldiers) {
        const bool alive = s && s->IsAlive();
        const float d = closest[s.Get()];
        if (!alive) {
            ++killed;
            EXPECT_LT(d, reach + 0.1f) << "killed from afar";
        } else {
            EXPECT_GT(d, reach - 0.1f) << "touched and spared";
        }
    }
    EXPECT_GT(killed, 0);
    EXPECT_EQ(army.GetSoldierCount(), 8 - killed);
}

// A large army standing on each tile beside a blade's track for two whole trips loses nobody.
TEST_F(HazardsInPlayTest, ABladeNeverReachesTheTilesBesideItsTrack) {
    ASSERT_EQ(Play("# # # # # # #\n# - P20 - - - #\n# S1 - - - S1 #\n# - - - P20 - #\n# # # # # # #"), "");
    StepUntil([] { return false; }, 8.5f);
    EXPECT_EQ(Armies(), (std::vector<std::string>{"2,1:20", "4,3:20"}));
}

}  // namespace
}  // namespace Quillmarch
