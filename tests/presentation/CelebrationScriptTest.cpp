#include "presentation/CelebrationScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "armies/PlayerObject.h"
#include "armies/PlayerSoldier.h"
#include "engine/particles/ParticleSystem.h"
#include "support/BusScene.h"
#include "tilemap/Tiles.h"

namespace Quillmarch {
namespace {

// One army as its template lays it out: a root with the army component, its "Soldiers"
// container and centre, soldiers with their "BlueSoldierModel", a fireworks effect and the
// celebration bound to the container.
struct Army {
    Army(engine::Scene& scene, const char* name, int soldiers) {
        engine::Scene::WakeGuard guard(scene);
        engine::GameObject& root = scene.CreateObject(name);
        container = &scene.CreateObject("Soldiers", &root);
        engine::GameObject& center = scene.CreateObject("PlayerCenter", &root);
        for (int i = 0; i < soldiers; ++i) {
            engine::GameObject& soldier = scene.CreateObject("PlayerSoldier", container);
            soldier.transform().setLocalPosition({0.3f * static_cast<float>(i), 0, 0});
            this->soldiers.push_back(&soldier.AddComponent<PlayerSoldier>());
            models.emplace_back(&scene.CreateObject("BlueSoldierModel", &soldier));
        }
        fireworks = &scene.CreateObject("Fireworks", &root).AddComponent<engine::ParticleSystem>();
        army = &root.AddComponent<PlayerObject>(nullptr, &root.transform(), nullptr, &container->transform(),
                                                &center.transform());
        celebration = &root.AddComponent<CelebrationScript>();
        celebration->playerSoldiers = container;
        celebration->fireworksParticles = fireworks;
    }
    // The dead soldier removes itself at the end of its death animation.
    bool Hopping(int i) const {
        const engine::GameObject* model = models[static_cast<std::size_t>(i)].Get();
        return model && model->transform().localPosition().y > 1e-3f;
    }

    engine::GameObject* container = nullptr;
    std::vector<PlayerSoldier*> soldiers;
    std::vector<engine::Handle<engine::GameObject>> models;
    engine::ParticleSystem* fireworks = nullptr;
    PlayerObject* army = nullptr;
    CelebrationScript* celebration = nullptr;
};

struct CelebrationScene : testsupport::BusScene {
    CelebrationScene() : army(scene(), "Army", 4), other(scene(), "OtherArmy", 2) { Step(); }
    // Steps frames for `seconds` of game time.
    void StepTo(float seconds) {
        const float end = context.clock.time() + seconds;
        while (context.clock.time() + 1e-4f < end) Step();
    }

    DefaultTile ground{0, 0, {}, TileType::Tile};
    BoosterTile booster{1, 0, {1, 0, 0}, TileType::Tile, 0};
    Army army;
    Army other;
};

TEST(CelebrationScript, OnlyThisArmysFirstArrivalOffABoosterAfterTheWinCelebrates) {
    CelebrationScene s;
    s.bus->MoveObjectToTileEvent(s.army.army, &s.ground);  // before the win
    s.bus->LevelFinishedEvent();                           // the win alone
    s.StepTo(0.5f);
    EXPECT_TRUE(s.army.celebration->Sequences().empty());
    EXPECT_FALSE(s.army.fireworks->isPlaying());

    s.bus->MoveObjectToTileEvent(s.army.army, &s.booster);  // launched on again
    s.bus->MoveObjectToTileEvent(s.other.army, &s.ground);  // someone else's arrival
    s.bus->MoveObjectToTileEvent(nullptr, &s.ground);
    EXPECT_TRUE(s.army.celebration->Sequences().empty());
    EXPECT_FALSE(s.army.fireworks->isPlaying());
    EXPECT_TRUE(s.other.fireworks->isPlaying());

    s.bus->MoveObjectToTileEvent(s.army.army, &s.ground);
    EXPECT_TRUE(s.army.fireworks->isPlaying());
    EXPECT_EQ(s.army.celebration->Sequences().size(), 4u);
}

TEST(CelebrationScript, SoldiersHopOneAfterAnotherByTheirPlaceInTheContainer) {
    CelebrationScene s;
    s.army.soldiers[2]->OnDamage();  // dead but still in the container
    s.bus->LevelFinishedEvent();
    s.bus->MoveObjectToTileEvent(s.army.army, &s.ground);
    EXPECT_EQ(s.army.celebration->Sequences().size(), 3u);

    // Soldier i waits 0.07 i, then 0.07 more before each 0.4-second hop.
    struct Moment {
        float at;
        bool hopping[4];
    };
    const Moment moments[] = {
        {0.05f, {false, false, false, false}},
        {0.10f, {true, false, false, false}},
        {0.17f, {true, true, false, false}},
        {0.25f, {true, true, false, false}},  // the third living soldier keeps index 3
        {0.31f, {true, true, false, true}},
        {0.49f, {false, true, false, true}},  // soldier 0 landed, waiting to hop again
        {0.56f, {true, false, false, true}},  // soldier 0 hops again as soldier 1 lands
    };
    float now = 0;
    for (const Moment& m : moments) {
        s.StepTo(m.at - now);
        now = m.at;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(s.army.Hopping(i), m.hopping[i]) << "soldier " << i << " at " << m.at;
    }
    // Each hop lands where the soldier stood.
    s.StepTo(0.9f);
    EXPECT_NEAR(s.army.models[0]->transform().localPosition().x, 0.0f, 1e-5f);
}

TEST(CelebrationScript, ASecondArrivalAddsASecondSetAndDestructionStopsThemAll) {
    CelebrationScene s;
    s.bus->LevelFinishedEvent();
    s.bus->MoveObjectToTileEvent(s.army.army, &s.ground);
    s.bus->MoveObjectToTileEvent(s.army.army, &s.ground);
    const std::vector<engine::TweenHandle> started = s.army.celebration->Sequences();
    EXPECT_EQ(started.size(), 8u);
    s.StepTo(1.0f);
    EXPECT_EQ(s.army.celebration->Sequences().size(), 16u);  // the waits and their hop loops

    s.scene().Destroy(s.army.army->gameObject());
    s.Step();
    s.StepTo(0.5f);
    for (const auto& h : started) EXPECT_FALSE(h.IsActive());
}

}  // namespace
}  // namespace Quillmarch
