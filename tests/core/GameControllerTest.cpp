#include "core/GameController.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/PlayerData.h"
#include "support/BusScene.h"

namespace Quillmarch {
namespace {

// Answers the controller's queries and counts what it raises.
class World : public engine::Component {
public:
    // Tests set these numbers before a raise; the controller asks for them over the bus when it
    // needs them.
    int players = 0;
    int enemies = 0;
    int finished = 0;
    int failed = 0;
    int spawned = 0;
    int loads = 0;
    int totalFinished = 0;
    EventManager* bus = nullptr;

    int PlayerCount() { return players; }
    int EnemyCount() { return enemies; }
    int Total() { return totalFinished; }
    void Finished() { ++finished; }
    void Failed() { ++failed; }
    void Spawn() { ++spawned; }
    // Stands in for the level catalogue and the tile map: building ends with OnLevelLoaded.
    void Load() {
        ++loads;
        // Raised inside the load request, so the controller hears that the level is ready before
        // its own request returns. The id 3 does not show up in the reports, whose numbers come
        // from the win count.
        bus->LevelLoadedEvent(3);
    }
};

class GameControllerTest : public ::testing::Test, protected testsupport::BusScene {
protected:
    // The world is added after the controller but subscribed before any frame runs, so it is in
    // place when the first frame asks for a level.
    GameControllerTest() {
        controller = &Add<GameController>("GameController");
        world = &Add<World>("World");
        world->bus = bus;
        bus->OnGetPlayerCount.Subscribe(world, &World::PlayerCount);
        bus->OnGetEnemyCount.Subscribe(world, &World::EnemyCount);
        bus->OnGetTotalLevelsFinished.Subscribe(world, &World::Total);
        bus->OnLevelFinished.Subscribe(world, &World::Finished);
        bus->OnLevelFailed.Subscribe(world, &World::Failed);
        bus->OnSpawnPlayers.Subscribe(world, &World::Spawn);
        bus->OnLoadNextLevel.Subscribe(world, &World::Load);
    }
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        // A report without a level shows as -99, a number that no test expects, so it cannot pass
        // for a real level.
        for (const auto& r : context.vendix.reports())
            out.push_back(r.event + " " + std::to_string(r.level.value_or(-99)));
        return out;
    }

    GameController* controller = nullptr;
    World* world = nullptr;
};

TEST_F(GameControllerTest, WakesInMenuAndLoadsTheFirstLevelWithoutStartingIt) {
    EXPECT_EQ(bus->GetGameStateEvent(), GameState::Menu);
    EXPECT_EQ(bus->GetLastGameStateEvent(), GameState::None);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(world->loads, 1);
    EXPECT_EQ(bus->GetGameStateEvent(), GameState::Menu);
    EXPECT_EQ(world->spawned, 0);
}

TEST_F(GameControllerTest, SettingTheSameStateTwiceKeepsTheLastState) {
    bus->SetGameStateEvent(GameState::Playing);
    bus->SetGameStateEvent(GameState::Playing);
    // If the second call were not ignored, the last state would be Playing and the Menu before it
    // would be lost.
    EXPECT_EQ(bus->GetLastGameStateEvent(), GameState::Menu);
}

TEST_F(GameControllerTest, RestartLoadsAndStartsTheNextLevelWithinTheRaise) {
    world->totalFinished = 0;
    bus->SetGameStateEvent(GameState::Playing);
    // The whole chain runs inside this call: the load request, the world's OnLevelLoaded, then the
    // start that spawns the players and reports level 0 + 1.
    bus->RestartGameEvent();
    EXPECT_EQ(bus->GetGameStateEvent(), GameState::Playing);
    EXPECT_EQ(world->spawned, 1);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"level_started 1"}));
}

// Army sizes at the moment of the check, followed by the expected number of wins and losses raised
// and the state afterwards.
struct EndCase {
    int players;
    int enemies;
    int finished;
    int failed;
    GameState after;
};

class GameControllerEndTest : public GameControllerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GameControllerEndTest, DecidesTheEndOnceFromTheArmiesLeft) {
    const EndCase c = GetParam();
    bus->StartGameEvent();
    // Set after the start, so the first end check is the one that sees these armies.
    world->players = c.players;
    world->enemies = c.enemies;
    bus->CheckIfGameEndedEvent();
    bus->CheckIfGameEndedEvent();  // a level ends once
    EXPECT_EQ(world->finished, c.finished);
    EXPECT_EQ(world->failed, c.failed);
    EXPECT_EQ(bus->GetGameStateEvent(), c.after);
}

// With nobody left on either side the level is lost, because a win needs a surviving player army.
// With both sides alive nothing ends.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, GameControllerEndTest,
    ::testing::Values(EndCase{2, 0, 1, 0, GameState::GameEndedVictory}, EndCase{0, 3, 0, 1, GameState::GameEndedLost},
                      EndCase{0, 0, 0, 1, GameState::GameEndedLost}, EndCase{1, 1, 0, 0, GameState::Playing}),
    [](const auto& info) {
        // Builds names such as 2Armies0Enemies. GoogleTest needs them unique, so two cases with
        // the same army sizes would clash.
        return std::to_string(info.param.players) + "Armies" + std::to_string(info.param.enemies) + "Enemies";
    });

TEST_F(GameControllerTest, ReportsLevelNumbersFromTheFinishedCount) {
    world->totalFinished = 4;
    bus->StartGameEvent();
    world->players = 1;
    bus->CheckIfGameEndedEvent();
    // The world keeps answering 4 after the win, as no store counts it here, so the restarted
    // level is number 5 again.
    bus->RestartGameEvent();
    world->players = 0;
    bus->CheckIfGameEndedEvent();
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{"level_started 5", "level_completed 5", "level_started 5", "level_failed 5"}));
    EXPECT_EQ(context.vendix.reports()[1].score, 0);
}

TEST_F(GameControllerTest, TheLargestWinCountKeepsItsLevelNumberAndCountsNoFurther) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    world->totalFinished = most;
    bus->StartGameEvent();
    // One more than this count would overflow a 32-bit integer, so the level number stays at the
    // maximum instead of wrapping to a negative one.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"level_started 2147483647"}));
    PlayerData data(3, most);
    // The last level still changes from 3 to 4; just the total stops counting.
    data.SaveFinishedLevel(4);
    EXPECT_EQ(data, PlayerData(4, most));
}

TEST_F(GameControllerTest, NobodyAnsweringTheCountReportsLevelZero) {
    bus->OnGetTotalLevelsFinished.Unsubscribe(world, &World::Total);
    bus->StartGameEvent();
    // An unanswered query gives -1, and the level number is one more than the count: -1 + 1 = 0.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"level_started 0"}));
}

}  // namespace
}  // namespace Quillmarch
