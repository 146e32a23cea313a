/*
 * Builds small levels drawn in the text notation and checks what the tile map makes of them: tile
 * classes, templates, positions, paired sawblades, ground colours and occupants. The tests reach
 * the map mostly through the bus, and World logs what the map raises in return as short strings,
 * so content and order are compared together. Tile lookups find nothing until a level has been
 * built. Destroyed objects can still be read until the scene steps, which several tests use to
 * look at old objects after a rebuild or a removal.
 */
#include "tilemap/TilemapManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "armies/PlayerObject.h"
#include "content/templates/TileTemplates.h"
#include "core/PowerUpType.h"
#include "hazards/FlashingTileScript.h"
#include "hazards/MinefieldScript.h"
#include "hazards/SawbladeScript.h"
#include "support/BusScene.h"
#include "tilemap/LevelNotation.h"
#include "tilemap/Tiles.h"

namespace Quillmarch {
namespace {

// Records, in order, what the tile map raises.
class World : public engine::Component {
public:
    std::vector<std::string> log;
    void Enemy(TileBase* tile, int count) { log.push_back("enemy " + Cell(tile) + " " + std::to_string(count)); }
    void PowerUp(TileBase* tile, PowerUpType type, int add) {
        log.push_back("power-up " + Cell(tile) + " " + std::to_string(static_cast<int>(type)) + " " +
                      std::to_string(add));
    }
    void Remove() { log.push_back("remove objects"); }
    void Camera(int width) { log.push_back("camera " + std::to_string(width)); }
    void Loaded(int id) { log.push_back("loaded " + std::to_string(id)); }
    void Move(engine::Vec2 dir, PlayerObject* army) {
        moved = army;
        log.push_back("move player " + std::to_string(static_cast<int>(dir.x)) + "," +
                      std::to_string(static_cast<int>(dir.y)));
    }
    PlayerObject* moved = nullptr;
    static std::string Cell(const TileBase* t) { return std::to_string(t->X()) + "," + std::to_string(t->Y()); }
};

// An occupant that is not a player army, as the booster test needs. Being a component too, it has
// a game object whose destruction can be observed.
class Occupant : public engine::Component, public TileObjectBase {
public:
    const engine::Object& AsObject() const override { return *this; }
    Occupant(TileBase* tile, engine::Transform* trans) : TileObjectBase(tile, trans) {}
};

class TilemapManagerTest : public ::testing::Test {
protected:
    TilemapManagerTest() {
        // The prefab fields below hold template names, so the templates have to be registered
        // before the first build uses them.
        content::RegisterTileTemplates(scene.context.templates);
        world = &scene.Add<World>("World");
        EventManager& bus = *scene.bus;
        bus.OnSpawnEnemy.Subscribe(world, &World::Enemy);
        bus.OnSpawnPowerUp.Subscribe(world, &World::PowerUp);
        bus.OnRemoveObjects.Subscribe(world, &World::Remove);
        bus.OnUpdateCameraDistance.Subscribe(world, &World::Camera);
        bus.OnLevelLoaded.Subscribe(world, &World::Loaded);
        bus.OnMovePlayer.Subscribe(world, &World::Move);
        engine::GameObject& root = scene.scene().CreateObject("TilemapManager");
        tilemap = &root.AddComponent<TilemapManager>();
        tilemap->defaultTilePrefab = content::kDefaultTileTemplate;
        tilemap->wallTilePrefab = content::kWallTileTemplate;
        tilemap->boosterTilePrefab = content::kBoosterTileTemplate;
        tilemap->minefieldTilePrefab = content::kMinefieldTileTemplate;
        // This is the blade itself, not ground: a sawblade cell stands on the default tile
        // template.
        tilemap->sawbladeTilePrefab = content::kSawbladeTemplate;
        tilemap->stickyTilePrefab = content::kStickyTileTemplate;
        tilemap->playerOutlinePrefab = content::kPlayerOutlineTemplate;
        tilemap->enemyOutlinePrefab = content::kEnemyOutlineTemplate;
        tilemap->tilemapTransform = &scene.scene().CreateObject("Tilemap", &root);
    }

    // Builds a level drawn in the designers' notation.
    void Build(const std::string& picture, int id = 1) {
        auto level = std::make_shared<TilemapData>();
        level->EnsureInitialized();
        std::string problem;
        // A failed ASSERT leaves this helper but not the calling test, which goes on without the
        // new level.
        ASSERT_TRUE(ReadLevelGrid(picture, *level, problem)) << problem;
        level->id = id;
        // The event passes a bare pointer, so the record is kept here for the rest of the test.
        levels.push_back(level);
        scene.bus->GenerateTileMapEvent(level.get());
    }
    // Meant for cells inside the grid after a build, since the event answers null otherwise and
    // the result is dereferenced.
    TileBase& Tile(int x, int y) { return *scene.bus->GetTileEvent(x, y); }
    // Sets up both sides of the link: the object gets its tile through the constructor, and the
    // tile gets its object from SetTileObject. The new game object has no parent, so it does not
    // hang under the tile map.
    Occupant& Place(TileBase& tile) {
        engine::GameObject& go = scene.scene().CreateObject("Occupant");
        auto& obj = go.AddComponent<Occupant>(&tile, &go.transform());
        tile.SetTileObject(&obj);
        return obj;
    }
    std::vector<SawbladeScript*> Blades() {
        std::vector<SawbladeScript*> out;
        for (const auto& tile : *tilemap->Tiles()) {
            // Empty cells have a tile but no game object.
            if (tile->GameObject()) {
                for (auto* blade : tile->GameObject()->GetComponentsInChildren<SawbladeScript>()) out.push_back(blade);
            }
        }
        return out;
    }

    testsupport::BusScene scene;
    World* world = nullptr;
    TilemapManager* tilemap = nullptr;
    std::vector<std::shared_ptr<TilemapData>> levels;
};

TEST_F(TilemapManagerTest, CentresTheOccupiedPartOnTheOrigin) {
    // The ground covers x 2 to 4 in row 3, so the middle cell (3, 3) goes to the origin and cell
    // (x, y) lands at (x - 3, 0, 3 - y). For (9, 9) that is (6, 0, -6): rows further down have a
    // smaller z.
    Build(". . . .\n. . . .\n. . . .\n. . - - -");
    ASSERT_EQ(tilemap->Tiles()->size(), 100u);
    const std::pair<std::pair<int, int>, engine::Vec3> cases[] = {
        {{2, 3}, {-1, 0, 0}}, {{3, 3}, {0, 0, 0}}, {{4, 3}, {1, 0, 0}}, {{0, 0}, {-3, 0, 3}}, {{9, 9}, {6, 0, -6}}};
    for (const auto& [cell, position] : cases) {
        const TileBase& tile = Tile(cell.first, cell.second);
        EXPECT_TRUE(tile.WorldPosition() == position) << cell.first << "," << cell.second;
        EXPECT_EQ(scene.bus->GetTileFromWorldPositionEvent(position), &tile);
    }
    // A first build has nothing to tear down, so no "remove objects" is logged.
    EXPECT_EQ(world->log, (std::vector<std::string>{"camera 3", "loaded 1"}));
}

TEST_F(TilemapManagerTest, BuildsEachKindWithItsTemplate) {
    Build("- # ^ M3 S2 * .");
    // The kinds are held by reference because a type_info cannot be copied.
    const std::tuple<int, const std::type_info&, const char*> cases[] = {
        {0, typeid(DefaultTile), content::kDefaultTileTemplate},
        {1, typeid(WallTile), content::kWallTileTemplate},
        {2, typeid(BoosterTile), content::kBoosterTileTemplate},
        {3, typeid(MinefieldTile), content::kMinefieldTileTemplate},
        {4, typeid(SawbladeTile), content::kDefaultTileTemplate},
        {5, typeid(StickyTile), content::kStickyTileTemplate}};
    for (const auto& [x, kind, prefab] : cases) {
        TileBase& tile = Tile(x, 0);
        EXPECT_EQ(typeid(tile), kind) << "cell " << x;
        // All these kinds answer Tile here, so the class tells them apart and not this value.
        EXPECT_EQ(tile.Type(), TileType::Tile);
        ASSERT_NE(tile.GameObject(), nullptr);
        EXPECT_EQ(tile.GameObject()->name(), prefab);
        EXPECT_EQ(tile.GameObject()->parent(), tilemap->tilemapTransform.Get());
        EXPECT_TRUE(tile.GameObject()->transform().position() == tile.WorldPosition());
    }
    TileBase& empty = Tile(6, 0);
    EXPECT_TRUE(engine::IsExactly<EmptyTile>(&empty));
    EXPECT_EQ(empty.Type(), TileType::None);
    EXPECT_EQ(empty.GameObject(), nullptr);
    EXPECT_EQ(scene.bus->GetTileFromWorldPositionEvent(empty.WorldPosition()), &empty);
    EXPECT_EQ(static_cast<MinefieldTile&>(Tile(3, 0)).Damage(), 3);
    EXPECT_EQ(Tile(3, 0).GameObject()->GetComponent<MinefieldScript>()->Tile(), &Tile(3, 0));
}

TEST_F(TilemapManagerTest, BoostersAreTurnedToTheirDirection) {
    Build("^ > v <");
    // The four signs carry the values 0 to 3, a quarter turn apart. The y of a booster's direction
    // is z in the world.
    const engine::Vec3 forwards[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    for (int x = 0; x < 4; ++x) {
        const auto& booster = static_cast<BoosterTile&>(Tile(x, 0));
        EXPECT_TRUE(booster.GameObject()->transform().forward() == forwards[x]) << "index " << x;
        const engine::Vec2 dir = booster.GetDirection();
        EXPECT_TRUE((engine::Vec3{dir.x, 0, dir.y}) == forwards[x]);
    }
}

TEST_F(TilemapManagerTest, OccupiedCellsAskForTheirObjectsAndPlayerCellsGetAnOutline) {
    Build("E3 A2 P4 .E1 D");
    // Requests come in cell order, with camera and loaded last. "A2" is logged as type 2 with 2 to
    // add, "D" as type 1 with 0, and the player cell adds no line. The enemy on groundless cell
    // (3, 0) is asked for as well, but that cell is not counted in the width, so five drawn cells
    // give camera 4.
    EXPECT_EQ(world->log, (std::vector<std::string>{"enemy 0,0 3", "power-up 1,0 2 2", "enemy 3,0 1",
                                                    "power-up 4,0 1 0", "camera 4", "loaded 1"}));
    engine::GameObject* outline = Tile(2, 0).GameObject()->FindChild(content::kPlayerOutlineTemplate);
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->GetComponent<FlashingTileScript>()->isPlayer);
    EXPECT_TRUE(outline->transform().position() == (Tile(2, 0).WorldPosition() + engine::Vec3{0, 0.03f, 0}));
    EXPECT_TRUE(outline->transform().localRotation().w == 1.0f);
}

TEST_F(TilemapManagerTest, SawbladesPairTwoByTwoInBuildOrder) {
    // Build order is column by column: (0,0) id 1, (0,1) id 2, (1,0) id 1, (2,0) id 1.
    Build("S1 S1 S1\nS2");
    auto blades = Blades();
    // Cells (0, 0) and (1, 0) are the first two of id 1 and share one blade, placed under the
    // earlier cell. The third cell of id 1 and the lone one of id 2 have no partner and give no
    // blade.
    ASSERT_EQ(blades.size(), 1u);
    EXPECT_EQ(&blades[0]->gameObject().parent()->transform(), &Tile(0, 0).GameObject()->transform());
    EXPECT_TRUE(blades[0]->gameObject().transform().position() == Tile(0, 0).WorldPosition());
    EXPECT_TRUE(blades[0]->Waypoint1() == Tile(0, 0).WorldPosition());
    EXPECT_TRUE(blades[0]->Waypoint2() == Tile(1, 0).WorldPosition());
}

TEST_F(TilemapManagerTest, ASawbladeOfValueZeroPairsWithOne) {
    // The value 0 counts as id 1, so the cells at x 0 and 3 form a pair.
    Build("S0 - - S1");
    auto blades = Blades();
    ASSERT_EQ(blades.size(), 1u);
    EXPECT_TRUE(blades[0]->Waypoint2() == Tile(3, 0).WorldPosition());
}

TEST_F(TilemapManagerTest, GroundColourCyclesOnEveryBuild) {
    const engine::Color a{1, 0, 0, 1}, b{0, 1, 0, 1}, c{0, 0, 1, 1};
    tilemap->groundColors = std::make_shared<GroundColorsSettings>();
    tilemap->groundColors->groundColors = {a, b, c};
    std::vector<engine::Color> seen;
    // The index moves on before the colour is taken, so the first build shows b, the third wraps
    // round to a, and the fourth leaves the index at 1.
    for (int i = 0; i < 4; ++i) {
        Build("P1");
        seen.push_back(tilemap->GroundColor());
    }
    EXPECT_EQ(seen, (std::vector<engine::Color>{b, c, a, b}));

    // An empty list gives grey and leaves the index where it was.
    tilemap->groundColors->groundColors.clear();
    Build("P1");
    EXPECT_EQ(tilemap->GroundColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(tilemap->groundColors->colorIndex, 1);

    tilemap->groundColors->groundColors = {a, b, c};
    // An index from the settings file at either end of the int range starts the cycle again.
    for (const std::int32_t index :
         {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
        // One more than the largest int would overflow, and the smallest would point before the
        // list, so both have to lead back to the first entry.
        tilemap->groundColors->colorIndex = index;
        Build("P1");
        EXPECT_EQ(tilemap->GroundColor(), a) << index;
    }
}

TEST_F(TilemapManagerTest, ASecondBuildTearsTheFirstDownBeforeSpawning) {
    Build("P1 E1", 1);
    engine::GameObject* oldTile = Tile(1, 0).GameObject();
    Occupant& enemy = Place(Tile(1, 0));
    // A child that is no tile shows that the teardown covers what hangs under the tile map, not
    // just the tiles.
    engine::GameObject* stray = &scene.scene().CreateObject("Stray", tilemap->tilemapTransform.Get());
    world->log.clear();

    Build("- E2", 2);
    EXPECT_EQ(world->log, (std::vector<std::string>{"remove objects", "enemy 1,0 2", "camera 2", "loaded 2"}));
    EXPECT_TRUE(oldTile->destroyPending());
    EXPECT_TRUE(enemy.gameObject().destroyPending());
    EXPECT_TRUE(stray->destroyPending());
    EXPECT_EQ(tilemap->Tiles()->size(), 100u);
    EXPECT_FALSE(Tile(1, 0).GameObject()->destroyPending());
    // Once the old occupant is really gone, it must have left no trace on the new tile at the same
    // coordinates.
    scene.Step();
    EXPECT_EQ(Tile(1, 0).TileObject(), nullptr);
}

TEST_F(TilemapManagerTest, LookupsFindNothingOutsideTheGridOrBeforeABuild) {
    EXPECT_EQ(scene.bus->GetTileEvent(0, 0), nullptr);
    EXPECT_EQ(scene.bus->GetTileFromWorldPositionEvent({0.5f, 0, 0}), nullptr);
    Build("-");
    EXPECT_EQ(scene.bus->GetTileEvent(10, 0), nullptr);
    EXPECT_EQ(scene.bus->GetTileEvent(0, -1), nullptr);
    const engine::Vec3 centre = Tile(0, 0).WorldPosition();
    // The match allows a tiny rounding error: 1e-6 off still hits, 1e-4 misses. A position has to
    // be a tile's centre, not just a point within its cell.
    EXPECT_EQ(scene.bus->GetTileFromWorldPositionEvent(centre + engine::Vec3{1e-6f, 0, 0}), &Tile(0, 0));
    EXPECT_EQ(scene.bus->GetTileFromWorldPositionEvent(centre + engine::Vec3{1e-4f, 0, 0}), nullptr);
}

TEST_F(TilemapManagerTest, MovingAnObjectKeepsTileAndObjectInStep) {
    Build("- - -");
    Occupant& army = Place(Tile(0, 0));
    Occupant& other = Place(Tile(2, 0));
    scene.bus->MoveObjectToTileEvent(&army, &Tile(1, 0));
    EXPECT_EQ(Tile(0, 0).TileObject(), nullptr);
    EXPECT_EQ(Tile(1, 0).TileObject(), &army);
    EXPECT_EQ(army.Tile(), &Tile(1, 0));

    // Another object registered on the tile left behind keeps its place.
    Tile(1, 0).SetTileObject(&other);
    scene.bus->MoveObjectToTileEvent(&army, &Tile(2, 0));
    EXPECT_EQ(Tile(1, 0).TileObject(), &other);
    EXPECT_EQ(Tile(2, 0).TileObject(), &army);
}

TEST_F(TilemapManagerTest, ABoosterLaunchesOnlyPlayerArmiesInItsDirection) {
    Build("- v -");
    Occupant& enemy = Place(Tile(0, 0));
    world->log.clear();
    scene.bus->MoveObjectToTileEvent(&enemy, &Tile(1, 0));
    EXPECT_EQ(Tile(1, 0).TileObject(), &enemy);
    // The streamed part is evaluated when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(world->log.empty()) << world->log.front();

    engine::GameObject& root = scene.scene().CreateObject("Army");
    auto& army = root.AddComponent<PlayerObject>(&Tile(2, 0), &root.transform(), nullptr, nullptr, nullptr);
    scene.bus->MoveObjectToTileEvent(&army, &Tile(1, 0));
    // The sign "v" points to (0, -1). World just logs the request, so the army stays on the
    // booster, where it has taken the enemy's place.
    EXPECT_EQ(world->log, std::vector<std::string>{"move player 0,-1"});
    EXPECT_EQ(world->moved, &army);
    EXPECT_EQ(Tile(1, 0).TileObject(), &army);
    EXPECT_EQ(army.Tile(), &Tile(1, 0));
}

TEST_F(TilemapManagerTest, RemovingClearsTheTileAndDestroysOnlyWhenForced) {
    Build("- -");
    Occupant& kept = Place(Tile(0, 0));
    Occupant& gone = Place(Tile(1, 0));
    scene.bus->RemoveObjectFromTileEvent(&Tile(0, 0), false);
    scene.bus->RemoveObjectFromTileEvent(&Tile(1, 0), true);
    // A second forced removal finds the tile already empty and has to pass quietly.
    scene.bus->RemoveObjectFromTileEvent(&Tile(1, 0), true);
    EXPECT_EQ(Tile(0, 0).TileObject(), nullptr);
    EXPECT_EQ(Tile(1, 0).TileObject(), nullptr);
    EXPECT_FALSE(kept.gameObject().destroyPending());
    EXPECT_TRUE(gone.gameObject().destroyPending());
}

}  // namespace
}  // namespace Quillmarch
