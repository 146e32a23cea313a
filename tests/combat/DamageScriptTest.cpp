/*
 * Checks that a hazard kills soldiers that belong to an army, spares unassigned ones, and plays
 * its particle effects on a kill. The fixture builds a hazard with two effects as children and a
 * centre for soldiers to gather round. The tests feed soldiers straight to the trigger callback,
 * so no bodies have to overlap.
 */
#include "combat/DamageScript.h"

#include <gtest/gtest.h>

#include "armies/PlayerSoldier.h"
#include "content/templates/ArmyTemplates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "support/BusScene.h"

namespace Quillmarch {
namespace {

class DamageScriptTest : public ::testing::Test, protected testsupport::BusScene {
protected:
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(content::SetUpArmies(context, problem)) << problem;
        engine::GameObject& hazard = scene().CreateObject("Blade");
        for (const char* name : {"Sparks", "Embers"}) {
            auto& effect = scene().CreateObject(name, &hazard).AddComponent<engine::ParticleSystem>();
            effect.duration = 0.5f;
            effects.push_back(&effect);
        }
        // Both effects are already children of the hazard when the script is added, and the first
        // test expects it to hold both.
        damage = &hazard.AddComponent<DamageScript>();
        center = &scene().CreateObject("Center");
        Step();
    }
    PlayerSoldier& Soldier(bool unassigned) {
        engine::GameObject* s = scene().Instantiate(content::kPlayerSoldierTemplate);
        auto* soldier = s->GetComponent<PlayerSoldier>();
        if (unassigned) {
            soldier->InitUnassigned(&center->transform());
        } else {
            // The army pointer is null here, yet Init still makes the soldier count as an army
            // soldier, unlike InitUnassigned.
            soldier->Init(nullptr, &center->transform());
        }
        return *soldier;
    }
    void Touch(PlayerSoldier& soldier) {
        damage->OnTriggerEnter(*soldier.gameObject().GetComponent<engine::Collider>());
    }

    DamageScript* damage = nullptr;
    engine::GameObject* center = nullptr;
    std::vector<engine::ParticleSystem*> effects;
};

TEST_F(DamageScriptTest, KillsLivingArmySoldiersOnlyAndPlaysItsSparks) {
    ASSERT_EQ(damage->Sparks().size(), 2u);
    PlayerSoldier& waiting = Soldier(true);
    // The unassigned soldier goes first, so that no effect from an earlier kill can be playing
    // when the check below looks.
    Touch(waiting);
    EXPECT_TRUE(waiting.IsAlive());
    EXPECT_FALSE(effects[0]->isPlaying());

    PlayerSoldier& marching = Soldier(false);
    Touch(marching);
    EXPECT_FALSE(marching.IsAlive());
    EXPECT_TRUE(effects[0]->isEmitting());
    EXPECT_TRUE(effects[1]->isEmitting());
}

TEST_F(DamageScriptTest, NoSparksWhileTheFirstEffectStillEmits) {
    Touch(Soldier(false));
    // The second effect is stopped by hand while the first still emits. If the next kill restarted
    // the effects, this one would be playing again, so its silence proves the restart was skipped.
    effects[1]->Stop(false, true);
    Touch(Soldier(false));
    EXPECT_FALSE(effects[1]->isPlaying());

    Step(40);  // both effects have played out
    ASSERT_FALSE(effects[0]->isEmitting());
    Touch(Soldier(false));
    EXPECT_TRUE(effects[0]->isEmitting());
    EXPECT_TRUE(effects[1]->isEmitting());
}

}  // namespace
}  // namespace Quillmarch
