/*
 * Exercises a component's link to the event bus of its own game with no bus, a live bus, a bus
 * that dies first, and two games side by side. The listener calls Take() once its scene exists,
 * because the link finds its bus at that moment and does not look again. Raises and queries then
 * go through the link by pointer to an event member, and the tests compare the listener's counters
 * and the answers with what a bus without subscribers would give.
 */
#include "core/BusLink.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/BusScene.h"
#include "support/EngineScene.h"

namespace Quillmarch {
namespace {

// Receives two notifications through its link and records them; the query handler is left for a
// test to connect.
class Listener : public engine::Component {
public:
    BusLink link;
    int started = 0;
    // Stays empty until a level-loaded raise arrives, so a raise that never came cannot be
    // mistaken for a level id.
    std::optional<int> loaded;
    void Started() { ++started; }
    void Loaded(int id) { loaded = id; }
    // Take() does not subscribe this one. Its 3 differs from the default 0, so an answer shows
    // whether the handler was reached.
    int Players() { return 3; }
    // The bus is taken before the two subscriptions, which need it; without a bus they subscribe
    // nothing.
    void Take() {
        link.Take(*this);
        link.On(&EventManager::OnStartGame, this, &Listener::Started);
        link.On(&EventManager::OnLevelLoaded, this, &Listener::Loaded);
    }
};

// Every query answers as if nobody listened: the same answer a bus with no subscriber gives.
void ExpectDefaultAnswers(const BusLink& link) {
    EXPECT_EQ(link.Ask(&EventManager::OnGetGameState), GameState::None);
    EXPECT_EQ(link.Ask(&EventManager::OnGetLastGameState), GameState::None);
    EXPECT_EQ(link.Ask(&EventManager::OnGetPlayerCount), 0);
    EXPECT_EQ(link.Ask(&EventManager::OnGetEnemyCount), 0);
    // Both progress numbers default to -1, which keeps an unanswered query apart from a stored
    // progress of 0.
    EXPECT_EQ(link.Ask(&EventManager::OnGetLastLevelFinished), -1);
    EXPECT_EQ(link.Ask(&EventManager::OnGetTotalLevelsFinished), -1);
    EXPECT_EQ(link.Ask(&EventManager::OnGetTile, 1, 2), nullptr);
    EXPECT_EQ(link.Ask(&EventManager::OnGetTileFromWorldPosition, engine::Vec3{}), nullptr);
    EXPECT_EQ(link.Ask(&EventManager::OnGetPlayerObjects), nullptr);
    EXPECT_EQ(link.Ask(&EventManager::OnGetPlayerFromTransform, nullptr), nullptr);
    EXPECT_FALSE(link.Ask(&EventManager::OnGetPlayerTiles));
}

TEST(BusLink, WithoutABusRaisesDoNothingQueriesAnswerDefaultsAndNothingIsSubscribed) {
    testsupport::EngineScene game;
    auto& listener = game.scene().CreateObject("Listener").AddComponent<Listener>();
    listener.Take();
    EXPECT_FALSE(listener.link);
    listener.link.Raise(&EventManager::OnStartGame);
    listener.link.Raise(&EventManager::OnLevelLoaded, 4);
    ExpectDefaultAnswers(listener.link);

    // A bus that comes later is not the one the link took.
    auto& bus = game.scene().CreateObject("EventManager").AddComponent<EventManager>();
    bus.StartGameEvent();
    EXPECT_EQ(listener.started, 0);
    EXPECT_TRUE(bus.OnStartGame.Empty());
}

TEST(BusLink, SubscribesRaisesAndAsksOnTheGamesBusUntilTheSubscriptionsEnd) {
    testsupport::BusScene game;
    auto& listener = game.Add<Listener>("Listener");
    listener.Take();
    ExpectDefaultAnswers(listener.link);  // nobody answers yet

    // One raise goes through the link and the next straight to the bus; both reach the same
    // subscriber lists.
    listener.link.Raise(&EventManager::OnLevelLoaded, 7);
    game.bus->StartGameEvent();
    EXPECT_EQ(listener.loaded, 7);
    EXPECT_EQ(listener.started, 1);
    // Connected on the bus itself rather than through the link, so EndSubscriptions() below leaves
    // it in place and the query still answers 3.
    Connection answer = game.bus->OnGetPlayerCount.Connect(&listener, &Listener::Players);
    EXPECT_EQ(listener.link.Ask(&EventManager::OnGetPlayerCount), 3);

    listener.link.EndSubscriptions();
    listener.link.Raise(&EventManager::OnStartGame);
    EXPECT_EQ(listener.started, 1);
    EXPECT_TRUE(game.bus->OnLevelLoaded.Empty());
    EXPECT_EQ(listener.link.Ask(&EventManager::OnGetPlayerCount), 3);  // still linked
}

TEST(BusLink, ABusDestroyedBeforeItsListenersLeavesThemWithDefaults) {
    testsupport::BusScene game;
    auto& listener = game.Add<Listener>("Listener");
    listener.Take();
    // With this handler connected, a link that still reached the bus would answer 3 and fail the
    // defaults check below.
    Connection answer = game.bus->OnGetPlayerCount.Connect(&listener, &Listener::Players);
    game.scene().Destroy(*game.bus);
    game.Step();
    EXPECT_FALSE(listener.link);
    listener.link.Raise(&EventManager::OnStartGame);
    EXPECT_EQ(listener.started, 0);
    ExpectDefaultAnswers(listener.link);
    listener.link.EndSubscriptions();  // the lists are gone with the bus: nothing to end
    game.scene().Destroy(listener);
    game.Step();
}

// Both games are alive at once, so a bus shared across the process would also raise the second
// listener's count.
TEST(BusLink, EachListenerTakesTheBusOfItsOwnGame) {
    testsupport::BusScene first;
    testsupport::BusScene second;
    auto& a = first.Add<Listener>("A");
    auto& b = second.Add<Listener>("B");
    a.Take();
    b.Take();
    first.bus->StartGameEvent();
    EXPECT_EQ(a.started, 1);
    EXPECT_EQ(b.started, 0);
}

}  // namespace
}  // namespace Quillmarch
