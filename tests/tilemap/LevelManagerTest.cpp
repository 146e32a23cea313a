/*
 * Drives a LevelManager through the event bus alone and looks at what it asks of the rest of the
 * game. World answers the manager's questions and notes the levels recorded and built.
 * LoadNextLevelEvent makes the manager ask for the last level finished, choose the next and send
 * it to be built. A debug jump comes back through World's restart, which fires the same load
 * again, so the progress must be stored before the restart.
 */
#include "tilemap/LevelManager.h"

#include <gtest/gtest.h>

#include "support/BusScene.h"
#include "tilemap/TilemapData.h"

namespace Quillmarch {
namespace {

// Stands in for the progress store, the state machine's restart and the tile map.
class World : public engine::Component {
public:
    int lastFinished = -1;
    // Holds the ids given to SetLast in order; SetProgress leaves it alone, which lets a test tell
    // the two ways of storing progress apart.
    std::vector<int> recorded;
    std::vector<int> built;
    EventManager* bus = nullptr;

    int Last() { return lastFinished; }
    void SetLast(int id) {
        recorded.push_back(id);
        lastFinished = id;
    }
    void SetProgress(int last, int /*total*/) { lastFinished = last; }
    void Restart() { bus->LoadNextLevelEvent(); }
    void Build(TilemapBase* level) { built.push_back(level->id); }
};

std::shared_ptr<TilemapData> Level(int id) {
    auto level = std::make_shared<TilemapData>();
    level->id = id;
    level->EnsureInitialized();
    return level;
}

// Ten levels with ids 1 to 10 stand ready, and World is subscribed before the manager is added, so
// a test can fire events at once. A test may still change the database before its first load.
class LevelManagerTest : public ::testing::Test {
protected:
    LevelManagerTest() {
        database = std::make_shared<LevelsDatabase>();
        for (int id = 1; id <= 10; ++id) database->levels.push_back(Level(id));
        database->highestID = 10;
        world = &scene.Add<World>("World");
        world->bus = scene.bus;
        scene.bus->OnGetLastLevelFinished.Subscribe(world, &World::Last);
        scene.bus->OnSetLastLevelFinished.Subscribe(world, &World::SetLast);
        scene.bus->OnSetProgress.Subscribe(world, &World::SetProgress);
        scene.bus->OnRestartGame.Subscribe(world, &World::Restart);
        scene.bus->OnGenerateTileMap.Subscribe(world, &World::Build);
        manager = &scene.Add<LevelManager>("LevelManager");
        manager->levelsDatabase = database;
    }

    testsupport::BusScene scene;
    std::shared_ptr<LevelsDatabase> database;
    World* world = nullptr;
    LevelManager* manager = nullptr;
};

TEST_F(LevelManagerTest, LoadsTheLevelAfterTheLastOneFinished) {
    world->lastFinished = 4;
    scene.bus->LoadNextLevelEvent();
    EXPECT_EQ(world->built, std::vector<int>{5});
    EXPECT_EQ(manager->currentLevel()->id, 5);
}

TEST_F(LevelManagerTest, WinningRecordsTheLevelAndTheNextLoadContinues) {
    // Level 10 is the last, so the next comes from the replay range, where 6 up to 7 holds 6 alone
    // and the draw is certain. Winning 6 stores it, and the following load goes on to 7 in the
    // ordinary way.
    world->lastFinished = 10;
    database->minRestartLevel = 6;
    database->maxRestartLevel = 7;
    scene.bus->LoadNextLevelEvent();
    scene.bus->LevelFinishedEvent();
    scene.bus->LoadNextLevelEvent();
    EXPECT_EQ(world->built, (std::vector<int>{6, 7}));
    EXPECT_EQ(world->recorded, std::vector<int>{6});
}

TEST_F(LevelManagerTest, ALostLevelIsPlayedAgain) {
    world->lastFinished = 2;
    scene.bus->LoadNextLevelEvent();
    // Losing stores nothing, so the last level finished stays 2 and the next load gives 3 again.
    scene.bus->LevelFailedEvent();
    scene.bus->LoadNextLevelEvent();
    EXPECT_EQ(world->built, (std::vector<int>{3, 3}));
    EXPECT_TRUE(world->recorded.empty());
}

TEST_F(LevelManagerTest, TestModeRecordIsPlayedAndRecordedUnderItsOwnId) {
    // Id 77 is not in the list of levels, and winning it does not move the game on: the record is
    // built again.
    database->testModeLevel = Level(77);
    world->lastFinished = 3;
    scene.bus->LoadNextLevelEvent();
    scene.bus->LevelFinishedEvent();
    scene.bus->LoadNextLevelEvent();
    EXPECT_EQ(world->built, (std::vector<int>{77, 77}));
    EXPECT_EQ(world->recorded, std::vector<int>{77});
}

TEST_F(LevelManagerTest, AChoiceThatNamesNoLevelFallsBackToTheFirstEntry) {
    // With all levels inactive no id can be chosen, and the first entry is built even though it is
    // inactive too.
    for (auto& level : database->levels) level->isActive = false;
    world->lastFinished = 4;
    scene.bus->LoadNextLevelEvent();
    EXPECT_EQ(world->built, std::vector<int>{1});
}

TEST_F(LevelManagerTest, DebugJumpRecordsTheLevelBeforeAndRestarts) {
    // A jump to 7 stores 6 as finished, so the restart's ordinary load arrives at 7.
    scene.bus->ForceLoadLevelEvent(7);
    EXPECT_EQ(world->recorded, std::vector<int>{6});
    EXPECT_EQ(world->built, std::vector<int>{7});

    // Level 1 itself, from no levels won: not a level of the replay range after the last one.
    scene.bus->ForceLoadLevelEvent(1);
    // Unchanged, because the jump to level 1 sets progress to 0 through SetProgress instead of
    // recording a level.
    EXPECT_EQ(world->recorded, std::vector<int>{6});
    EXPECT_EQ(world->built, (std::vector<int>{7, 1}));
    EXPECT_EQ(world->lastFinished, 0);

    scene.bus->ForceLoadLevelEvent(42);
    EXPECT_EQ(world->built.size(), 2u) << "a jump to no level is ignored";
}

TEST_F(LevelManagerTest, PlayerCellsComeColumnByColumnTopToBottom) {
    auto level = Level(11);
    // Added out of order, with x + y as the army's size, so a cell can be recognised by its value:
    // (3, 1) holds 4.
    for (const auto& [x, y] : {std::pair{3, 1}, {1, 4}, {1, 2}}) {
        level->UpdateTile(x, y, {TileType::Tile, 0}, {TileObjectType::Player, x + y});
    }
    level->UpdateTile(2, 2, {TileType::Tile, 0}, {TileObjectType::Enemy, 5});
    // Put first and then cut to one entry, level 11 is all the database holds, so the load has
    // nothing else to build.
    database->levels.insert(database->levels.begin(), level);
    database->levels.resize(1);
    scene.bus->LoadNextLevelEvent();

    const auto cells = scene.bus->GetPlayerTilesEvent();
    ASSERT_TRUE(cells);
    // Three cells, not four: the enemy at (2, 2) is left out.
    ASSERT_EQ(cells->size(), 3u);
    EXPECT_EQ(std::pair((*cells)[0].x, (*cells)[0].y), std::pair(1, 2));
    EXPECT_EQ(std::pair((*cells)[1].x, (*cells)[1].y), std::pair(1, 4));
    EXPECT_EQ(std::pair((*cells)[2].x, (*cells)[2].y), std::pair(3, 1));
    EXPECT_EQ((*cells)[2].tileObjectData.objectValue, 4);
}

TEST_F(LevelManagerTest, StopsListeningWhenDestroyed) {
    scene.scene().Destroy(manager->gameObject());
    scene.Step();
    scene.bus->LoadNextLevelEvent();
    // World is still subscribed, so an empty list means that the manager no longer reacts. The
    // query below then has nobody to answer it and gives null.
    EXPECT_TRUE(world->built.empty());
    EXPECT_EQ(scene.bus->GetPlayerTilesEvent(), nullptr);
}

}  // namespace
}  // namespace Quillmarch
