#include <gtest/gtest.h>

#include <vector>

#include "armies/EnemySoldier.h"
#include "content/looks/GameSounds.h"
#include "content/templates/ArmyTemplates.h"
#include "core/PartNames.h"
#include "engine/graphics/Renderer.h"
#include "engine/particles/ParticleSystem.h"
#include "presentation/SettingsController.h"
#include "support/GameFixture.h"

// A soldier's looks wait, at rest, for what they show: the muzzle's shot sound for every shot,
// the white flash for the fall. Each must come however long the soldier stood idle before.
namespace {

struct Soldier {
    explicit Soldier(testsupport::GameFixture& game) {
        object = game.scene().Instantiate(Quillmarch::content::kEnemySoldierTemplate, {20, 0, 20});
        if (!object) return;
        soldier = object->GetComponent<Quillmarch::EnemySoldier>();
        if (engine::Transform* muzzleChild = object->transform().Find(Quillmarch::kMuzzleFlashChild))
            muzzle = muzzleChild->gameObject().GetComponent<engine::ParticleSystem>();
        body = object->GetComponentInChildren<engine::MeshRenderer>();
    }
    engine::GameObject* object = nullptr;
    Quillmarch::EnemySoldier* soldier = nullptr;
    engine::ParticleSystem* muzzle = nullptr;
    engine::MeshRenderer* body = nullptr;
};

TEST(SoldierFeedback, EveryShotSoundsAfterTheSoldierStoodIdle) {
    testsupport::GameFixture game;
    game.context.prefs.SetInt(Quillmarch::SettingsController::SOUND_KEY, 1);
    ASSERT_EQ(game.Boot(), "");
    Quillmarch::content::DefineGameSounds(game.context.audio);
    Soldier s(game);
    ASSERT_NE(s.muzzle, nullptr);
    std::vector<float> second(static_cast<std::size_t>(game.context.audio.sampleRate()));
    for (int shot = 0; shot < 3; ++shot) {
        SCOPED_TRACE(shot);
        game.Step(40);
        game.context.audio.Mix(second);  // whatever still sounds plays out
        ASSERT_EQ(game.context.audio.voiceCount(), 0);
        s.muzzle->Play();
        game.Step();
        EXPECT_GE(game.context.audio.voiceCount(), 1);
    }
}

TEST(SoldierFeedback, AFallingSoldierFlashesWhiteThenReturnsToItsColours) {
    testsupport::GameFixture game;
    ASSERT_EQ(game.Boot(), "");
    Soldier s(game);
    ASSERT_NE(s.soldier, nullptr);
    ASSERT_NE(s.body, nullptr);
    game.Step(30);
    const float emission = s.body->material.emission;
    EXPECT_LT(emission, 0.9f);

    s.soldier->OnDamage();
    game.Step();
    EXPECT_FLOAT_EQ(s.body->material.emission, 0.9f);
    game.Step(10);  // the flash lasts 0.12 s, the shrink before the soldier goes 0.3 s
    EXPECT_FLOAT_EQ(s.body->material.emission, emission);
}

}  // namespace
