/*
 * Pins down how the event bus keeps its subscriber lists and how a game comes to have one bus.
 * Tests subscribe a counting listener, raise an event, and read the counters, which also shows
 * what happens when a list changes while it is being raised. Plain subscriptions are removed by
 * naming the object and method again, while a Connection ends its own entry when it is destroyed.
 * The last tests add, destroy and duplicate buses to see which one a game finds.
 */
#include "core/EventManager.h"

#include <gtest/gtest.h>

#include "support/BusScene.h"

namespace Quillmarch {
namespace {

// Keeps a separate counter for each notification handler, so a call that reaches the wrong one is
// visible.
class Listener : public engine::Component {
public:
    int startGame = 0;
    int timescale = 0;
    int screenshot = 0;
    int late = 0;
    void OnStart() { ++startGame; }
    void OnLate() { ++late; }
    void OnTimescale() { ++timescale; }
    void OnScreenshot() { ++screenshot; }
    int Answer() { return 7; }
};

class EventManagerTest : public ::testing::Test, protected testsupport::BusScene {
protected:
    // Runs after the BusScene base is built, so the scene is ready when the listener is added. The
    // scene owns the component; this is a borrowed pointer.
    Listener* listener = &Add<Listener>("Listener");
};

TEST_F(EventManagerTest, QueriesAnswerDefaultsAndNotificationsDoNothingWithNobodySubscribed) {
    EXPECT_EQ(bus->GetLastLevelFinishedEvent(), -1);
    EXPECT_EQ(bus->GetTotalLevelsFinishedEvent(), -1);
    EXPECT_EQ(bus->GetPlayerCountEvent(), 0);
    EXPECT_EQ(bus->GetEnemyCountEvent(), 0);
    EXPECT_EQ(bus->GetGameStateEvent(), GameState::None);
    EXPECT_EQ(bus->GetLastGameStateEvent(), GameState::None);
    EXPECT_EQ(bus->GetTileEvent(3, 4), nullptr);
    EXPECT_EQ(bus->GetTileFromWorldPositionEvent({}), nullptr);
    EXPECT_EQ(bus->GetPlayerObjectsEvent(), nullptr);
    EXPECT_FALSE(bus->GetPlayerTilesEvent());
    EXPECT_EQ(bus->GetPlayerFromTransformEvent(nullptr), nullptr);
    bus->StartGameEvent();
    bus->RemoveSoldierFromEnemyEvent(nullptr, nullptr);
    bus->MoveAllInDirectionEvent({1, 0});
}

// Two entries give two calls, so the count goes to 2. With one entry removed the next raise adds
// one, making 3, and with both gone it stays there.
TEST_F(EventManagerTest, RepeatedSubscriptionsAreCalledOncePerEntryAndUnsubscribeRemovesOne) {
    bus->OnStartGame.Subscribe(listener, &Listener::OnStart);
    bus->OnStartGame.Subscribe(listener, &Listener::OnStart);
    bus->StartGameEvent();
    EXPECT_EQ(listener->startGame, 2);
    bus->OnStartGame.Unsubscribe(listener, &Listener::OnStart);
    bus->StartGameEvent();
    EXPECT_EQ(listener->startGame, 3);
    bus->OnStartGame.Unsubscribe(listener, &Listener::OnStart);
    bus->OnStartGame.Unsubscribe(listener, &Listener::OnStart);  // nothing left: no effect
    bus->StartGameEvent();
    EXPECT_EQ(listener->startGame, 3);
}

TEST_F(EventManagerTest, HandlerSubscribedDuringARaiseIsCalledFromTheNextRaise) {
    struct Subscriber : engine::Component {
        EventManager* bus = nullptr;
        Listener* other = nullptr;
        void AddLate() { bus->OnStartGame.Subscribe(other, &Listener::OnLate); }
    };
    auto& s = scene().CreateObject("S").AddComponent<Subscriber>();
    s.bus = bus;
    s.other = listener;
    // AddLate grows the list of the very event that is being raised, so the raise must not walk
    // into the entry it has just gained.
    bus->OnStartGame.Subscribe(&s, &Subscriber::AddLate);
    bus->StartGameEvent();
    EXPECT_EQ(listener->late, 0);
    // Left in place, this handler would add one more OnLate entry with every further raise.
    bus->OnStartGame.Unsubscribe(&s, &Subscriber::AddLate);
    bus->StartGameEvent();
    EXPECT_EQ(listener->late, 1);
}

TEST_F(EventManagerTest, AConnectionEndsItsSubscriptionWhenItGoesAndMovesOver) {
    {
        Connection held = bus->OnStartGame.Connect(listener, &Listener::OnStart);
        // Moving hands over the entry without ending it. When the block closes, just the moved-to
        // connection has something to end.
        Connection moved = std::move(held);
        EXPECT_FALSE(held.Connected());  // NOLINT(bugprone-use-after-move): a moved-from connection is empty
        EXPECT_TRUE(moved.Connected());
        bus->StartGameEvent();
        EXPECT_EQ(listener->startGame, 1);
    }
    bus->StartGameEvent();
    EXPECT_EQ(listener->startGame, 1);
    EXPECT_TRUE(bus->OnStartGame.Empty());

    // Each connection ends its own entry, even when the pair stands twice.
    Connection first = bus->OnStartGame.Connect(listener, &Listener::OnStart);
    Connection second = bus->OnStartGame.Connect(listener, &Listener::OnStart);
    first.Disconnect();
    bus->StartGameEvent();
    // The count was 1 and one of the two entries is left, so it becomes 2; ending both would leave
    // 1 and ending neither would give 3.
    EXPECT_EQ(listener->startGame, 2);
    EXPECT_EQ(bus->OnStartGame.SubscriberCount(), 1u);
}

TEST_F(EventManagerTest, ConnectionsMadeOrEndedDuringARaiseCountFromTheNextRaise) {
    struct Changer : engine::Component {
        EventManager* bus = nullptr;
        Listener* other = nullptr;
        Connection late;
        Connection ended;
        int calls = 0;
        void Change() {
            // Changes the list in the first raise alone, so the second raise shows the settled
            // result.
            if (calls++ == 0) {
                late = bus->OnStartGame.Connect(other, &Listener::OnLate);
                ended.Disconnect();
            }
        }
    };
    auto& c = scene().CreateObject("C").AddComponent<Changer>();
    c.bus = bus;
    c.other = listener;
    // Connected ahead of OnStart, so Change runs first and ends an entry that the same raise has
    // not reached yet. In the other order the test would prove nothing about ended entries.
    Connection change = bus->OnStartGame.Connect(&c, &Changer::Change);
    c.ended = bus->OnStartGame.Connect(listener, &Listener::OnStart);
    bus->StartGameEvent();
    EXPECT_EQ(listener->startGame, 1);  // ended during the raise, still called in it
    EXPECT_EQ(listener->late, 0);       // made during the raise, not called in it
    bus->StartGameEvent();
    EXPECT_EQ(listener->startGame, 1);
    EXPECT_EQ(listener->late, 1);
}

// The connection is declared outside the block that holds the event, so the event is destroyed
// first. The connection must notice this and not reach into the dead list, neither when asked, nor
// on Disconnect(), nor when it is destroyed itself.
TEST(EventConnection, OutlivingItsEventEndsNothing) {
    Connection connection;
    struct Target {
        void Call() {}
    } target;
    {
        Event<void()> event;
        connection = event.Connect(&target, &Target::Call);
        EXPECT_TRUE(connection.Connected());
    }
    EXPECT_FALSE(connection.Connected());
    connection.Disconnect();
}

TEST_F(EventManagerTest, EventsSharingASignatureKeepSeparateLists) {
    bus->OnSetTimescale.Subscribe(listener, &Listener::OnTimescale);
    bus->OnTakeScreenshot.Subscribe(listener, &Listener::OnScreenshot);
    bus->SetTimescaleEvent();
    EXPECT_EQ(listener->timescale, 1);
    EXPECT_EQ(listener->screenshot, 0);
    bus->OnGetPlayerCount.Subscribe(listener, &Listener::Answer);
    EXPECT_EQ(bus->GetPlayerCountEvent(), 7);
    // Both counts have the same signature, but the handler sits in one list, so the other query
    // keeps its default of 0.
    EXPECT_EQ(bus->GetEnemyCountEvent(), 0);
}

TEST_F(EventManagerTest, SecondBusRemovesItselfAndTheFirstKeepsItsSubscriptions) {
    bus->OnStartGame.Subscribe(listener, &Listener::OnStart);
    auto& second = scene().CreateObject("Bus2");
    second.AddComponent<EventManager>();
    // The surplus bus is gone after this frame, and the checks below rely on that.
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(EventManager::Instance(context), bus);
    EXPECT_EQ(second.GetComponent<EventManager>(), nullptr);
    EXPECT_NE(scene().Find("Bus2"), nullptr);  // only the component goes
    bus->StartGameEvent();
    EXPECT_EQ(listener->startGame, 1);
}

TEST_F(EventManagerTest, DestroyedBusCountsAsAbsentForTheNextOne) {
    // Once the old bus is gone its place is free, so a bus added later becomes the game's bus
    // instead of removing itself as a surplus one.
    scene().Destroy(*bus);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(EventManager::Instance(context), nullptr);
    auto& next = scene().CreateObject("Bus2").AddComponent<EventManager>();
    EXPECT_EQ(EventManager::Instance(context), &next);
}

TEST(EventManagerGames, EachGameHasItsOwnBus) {
    testsupport::BusScene first;
    testsupport::BusScene second;
    // Gives the second game a frame in which its bus would be removed if it counted the first
    // game's bus as a rival.
    second.Step();
    EXPECT_EQ(EventManager::Instance(first.context), first.bus);
    EXPECT_EQ(EventManager::Instance(second.context), second.bus);
    EXPECT_NE(second.scene().FindComponent<EventManager>(), nullptr);  // the second game's bus stays
    auto& listener = second.Add<Listener>("Listener");
    // The bus can be looked up from a component as well as from a context, and must be that of the
    // component's own game.
    EXPECT_EQ(EventManager::Instance(listener), second.bus);
}

}  // namespace
}  // namespace Quillmarch
