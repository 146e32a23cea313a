#include "hazards/MinefieldScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "content/templates/ArmyTemplates.h"
#include "content/templates/TileTemplates.h"
#include "engine/graphics/Light.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider.h"
#include "support/ArmyScene.h"

namespace Quillmarch {
namespace {

constexpr engine::Vec3 kMineAt{3, 0, 0};

// The real armies and the real minefield template, one mine on a tile at kMineAt.
struct MineScene : testsupport::ArmyScene {
    explicit MineScene(int cellValue = 1) {
        content::RegisterTileTemplates(context.templates);
        bus->OnShakeCamera.Subscribe(this, &MineScene::Shake);
        tile = std::make_unique<MinefieldTile>(3, 0, kMineAt, TileType::Tile, cellValue);
        mine = scene().Instantiate(content::kMinefieldTileTemplate, kMineAt)->GetComponent<MinefieldScript>();
        mine->Init(tile.get());
    }
    void Shake() { ++shakes; }
    // Slides the army's centre over the mine and on beyond it, a tenth of a unit a frame.
    void Cross(PlayerObject& army) {
        engine::Transform& center = *army.PlayerCenter();
        center.setPosition(kMineAt - engine::Vec3{1.5f, 0, 0});
        for (int i = 0; i < 30; ++i) {
            center.setPosition(center.position() + engine::Vec3{0.1f, 0, 0});
            Step();
        }
    }

    std::unique_ptr<MinefieldTile> tile;
    MinefieldScript* mine = nullptr;
    int shakes = 0;
};

TEST(MinefieldScriptTest, KillsUpToItsDamageFromTheFrontOfTheArmy) {
    struct Case {
        int cellValue;
        int soldiers;
        int left;
    };
    for (const Case c : {Case{0, 3, 2}, Case{3, 10, 7}, Case{5, 2, 0}}) {
        SCOPED_TRACE(c.cellValue);
        MineScene s(c.cellValue);
        PlayerObject& army = *s.SpawnArmies({c.soldiers})[0];
        const SoldierList before = army.GetSoldiers();
        s.Cross(army);

        EXPECT_TRUE(s.mine->HasExploded());
        EXPECT_EQ(army.GetSoldierCount(), c.left);
        const std::size_t killed = static_cast<std::size_t>(c.soldiers - c.left);
        for (std::size_t i = 0; i < before.size(); ++i) {
            // The killed ones may already be gone after their death animation.
            const bool alive = before[i] && before[i]->IsAlive();
            EXPECT_EQ(alive, i >= killed) << "soldier " << i;
        }
        if (c.left > 0) {
            EXPECT_EQ(army.GetSoldiers().front(), before[killed]);
        }
        // An army that lost its last soldier is no longer an army.
        EXPECT_EQ(s.bus->GetPlayerCountEvent(), c.left > 0 ? 1 : 0);
        EXPECT_FALSE(s.mine->mineGameObject->activeSelf());
        EXPECT_TRUE(s.mine->explosionParticles->isPlaying());
        EXPECT_EQ(s.shakes, 1);
        // After the army's own death pulse when the mine emptied it.
        EXPECT_EQ(s.context.vibration.requested().back(), MinefieldScript::EXPLOSION_VIBRATION_MS);
        EXPECT_EQ(std::count(s.context.vibration.requested().begin(), s.context.vibration.requested().end(),
                             MinefieldScript::EXPLOSION_VIBRATION_MS),
                  1);
    }
}

TEST(MinefieldScriptTest, ASpentMineSparesTheNextArmy) {
    MineScene s(2);
    auto& armies = s.SpawnArmies({4, 4});
    PlayerObject& first = *armies[0];
    PlayerObject& second = *armies[1];
    s.Cross(first);
    s.Cross(second);
    EXPECT_EQ(first.GetSoldierCount(), 2);
    EXPECT_EQ(second.GetSoldierCount(), 4);
    EXPECT_EQ(s.shakes, 1);
    EXPECT_EQ(s.context.vibration.requested().size(), 1u);
}

TEST(MinefieldScriptTest, AColliderOfNoArmyLeavesTheMineArmedAndIsRememberedUntilItLeaves) {
    MineScene s(1);
    engine::GameObject& stray = s.scene().CreateObject("Stray");
    stray.setLayer(s.context.layers.NameToLayer(kArmyCenterLayer));
    auto& collider = stray.AddComponent<engine::CircleCollider>();
    collider.isTrigger = true;
    stray.transform().setPosition(kMineAt);
    s.Step(2);
    EXPECT_FALSE(s.mine->HasExploded());
    EXPECT_EQ(s.mine->LastColliderEntered(), &collider);
    stray.transform().setPosition(kMineAt + engine::Vec3{2, 0, 0});
    s.Step(2);
    EXPECT_EQ(s.mine->LastColliderEntered(), nullptr);

    PlayerObject& army = *s.SpawnArmies({3})[0];
    s.Cross(army);
    EXPECT_EQ(army.GetSoldierCount(), 2);
}

// Light switches as (seconds after the mine's first frame, on).
std::vector<std::pair<float, bool>> Blinks(MineScene& s, float until, float explodeAt) {
    std::vector<std::pair<float, bool>> out;
    const float start = s.context.clock.time();
    bool on = s.mine->redLight->enabled();
    PlayerObject* army = nullptr;
    while (s.context.clock.time() - start < until) {
        s.Step();
        const float t = s.context.clock.time() - start;
        if (!army && t >= explodeAt) {
            army = &*s.SpawnArmies({2})[0];
            army->PlayerCenter()->setPosition(kMineAt);
        }
        if (s.mine->redLight->enabled() != on) {
            on = !on;
            out.emplace_back(t, on);
        }
    }
    return out;
}

TEST(MinefieldScriptTest, BlinksTwiceEverySecondUntilItGoesOff) {
    MineScene s;
    s.Step();  // the mine's first frame
    ASSERT_FALSE(s.mine->redLight->enabled());
    // It goes off during the third burst, which still plays out.
    const auto blinks = Blinks(s, 4.0f, 2.05f);
    ASSERT_EQ(blinks.size(), 8u);
    constexpr float kFrame = 1.0f / 60.0f;
    for (int burst = 0; burst < 2; ++burst) {
        SCOPED_TRACE(burst);
        const std::size_t first = static_cast<std::size_t>(burst) * 4;
        // A second from the start of the previous burst, to the next frame.
        const float burstStart = blinks[first].first - (burst ? blinks[first - 4].first : 0.0f);
        EXPECT_GE(burstStart, 1.0f - 0.001f);
        EXPECT_LE(burstStart, 1.0f + 2 * kFrame);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(blinks[first + i].second, i % 2 == 0);
            // Each step of a blink lasts its tenth of a second, to the next frame.
            if (i > 0) {
                const float step = blinks[first + i].first - blinks[first + i - 1].first;
                EXPECT_GE(step, MinefieldScript::BEEP_STEP - 0.001f);
                EXPECT_LE(step, MinefieldScript::BEEP_STEP + 2 * kFrame);
            }
        }
    }
    EXPECT_TRUE(s.mine->HasExploded());
}

}  // namespace
}  // namespace Quillmarch
