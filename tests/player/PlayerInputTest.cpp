/*
 * Feeds pointer and key states to a player input component and checks which moves, pause requests
 * and screenshot requests it raises on the bus. The fixture subscribes a recording listener, wakes
 * the input and puts the game in the Playing state. Tests then write to the pointer or keyboard in
 * the context and step a frame, since the input reacts while frames run. The game state sent over
 * the bus decides whether a gesture may become a move, so some tests switch to Moving to hold
 * moves back.
 */
#include "player/PlayerInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "armies/PlayerObject.h"
#include "content/Game.h"
#include "core/GameController.h"
#include "engine/math/Quat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LongPressTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "support/BusScene.h"
#include "tilemap/Tiles.h"

namespace Quillmarch {
namespace {

using engine::Vec2;

// Hears what the swipe input raises.
class Listener : public engine::Component {
public:
    std::vector<Vec2> moves;
    int timescales = 0;
    int screenshots = 0;
    void Move(Vec2 dir) { moves.push_back(dir); }
    void Timescale() { ++timescales; }
    void Screenshot() { ++screenshots; }
};

// The scene holds the objects; the fixture keeps plain pointers to them for the length of one
// test.
class PlayerInputTest : public ::testing::Test, protected testsupport::BusScene {
protected:
    PlayerInputTest() {
        // The drag threshold is a share of this width, so the pixel counts in the drag cases hold
        // for 1080 only.
        context.screen.width = 1080;
        Add<GameController>("GameController");
        listener = &Add<Listener>("Listener");
        bus->OnMoveAllInDirection.Subscribe(listener, &Listener::Move);
        bus->OnSetTimescale.Subscribe(listener, &Listener::Timescale);
        bus->OnTakeScreenshot.Subscribe(listener, &Listener::Screenshot);
        Add<engine::UiEventSystem>("EventSystem");
        cameraParent = &scene().CreateObject("CameraParent");
        trail = &scene().CreateObject("Trail");
        {
            // Holds back waking until the block ends, so the input wakes with its controls file,
            // camera parent and trail already set.
            engine::Scene::WakeGuard guard(scene());
            input = &Add<PlayerInput>("PlayerInput");
            input->controlsFile = content::ContentDir() / "input" / "PlayerControls.json";
            input->cameraParent = cameraParent;
            input->pointerTrail = trail;
        }
        // Sent after the guarded block, when the input is awake. Without Playing no swipe or key
        // would give a move.
        bus->SetGameStateEvent(GameState::Playing);
        Step();
    }

    engine::Pointer& pointer() { return context.input.pointer; }
    // The position is set before the press and both reach the input in the same frame, so the drag
    // starts at the given point and not where the pointer last was. The pointer stays pressed
    // until a test releases it.
    void Press(Vec2 at) {
        pointer().SetPosition(at);
        pointer().SetPressed(true);
        Step();
    }
    void MoveTo(Vec2 at) {
        pointer().SetPosition(at);
        Step();
    }

    Listener* listener = nullptr;
    PlayerInput* input = nullptr;
    engine::GameObject* cameraParent = nullptr;
    engine::GameObject* trail = nullptr;
};

TEST_F(PlayerInputTest, ADragIsASwipeOnceItExceedsTheShareOfTheScreenWidth) {
    struct Case {
        Vec2 drag;
        std::vector<Vec2> moves;
    };
    // At a width of 1080 the limit lies between 10 and 11 pixels on either axis. The longer axis
    // gives the direction, so {40, 10} is a move right, and a tie such as {30, -30} goes to the
    // vertical one. Positive y is up.
    const Case cases[] = {
        {{10, 0}, {}},          {{11, 0}, {{1, 0}}},  {{0, -10}, {}},       {{0, -11}, {{0, -1}}},
        {{30, -30}, {{0, -1}}}, {{40, 10}, {{1, 0}}}, {{-5, 60}, {{0, 1}}}, {{-200, 3}, {{-1, 0}}},
    };
    for (const Case& c : cases) {
        listener->moves.clear();
        const Vec2 start{500, 800};
        Press(start);
        MoveTo(start + c.drag);
        EXPECT_EQ(listener->moves, c.moves) << "drag " << c.drag.x << ", " << c.drag.y;
        // Without the release the next case would go on with the old drag. After {40, 10} that
        // drag starts at 540, 810, so going back to 500, 800 would itself count as a swipe left.
        pointer().SetPressed(false);
        Step();
    }
}

TEST_F(PlayerInputTest, AnLShapedHeldDragGivesTwoMovesOnceTheArmiesHaveStopped) {
    Press({100, 100});
    MoveTo({150, 100});
    EXPECT_EQ(listener->moves, (std::vector<Vec2>{{1, 0}}));
    // A swipe moves the start of the drag to the point where it was made, so the second leg is
    // measured from the corner.
    EXPECT_EQ(input->StartDragPosition(), (Vec2{150, 100}));

    bus->SetGameStateEvent(GameState::Moving);  // the armies slide
    // The 60 pixels upward are made while moves are held back. They must neither raise a move nor
    // shift the start, or the second leg would be lost.
    MoveTo({150, 160});
    Step(5);
    EXPECT_EQ(listener->moves.size(), 1u);
    EXPECT_EQ(input->StartDragPosition(), (Vec2{150, 100}));

    bus->SetGameStateEvent(GameState::Playing);
    // The pointer does not move here. The distance kept from 150, 100 to 150, 160 is enough to
    // give the move up in the first frame of Playing.
    Step();
    EXPECT_EQ(listener->moves, (std::vector<Vec2>{{1, 0}, {0, 1}}));
    EXPECT_EQ(input->StartDragPosition(), (Vec2{150, 160}));
}

TEST_F(PlayerInputTest, OnlyAnArmyLandingOnAStickyTileEndsTheDrag) {
    engine::GameObject& root = scene().CreateObject("Army");
    auto& army = root.AddComponent<PlayerObject>(nullptr, &root.transform(), nullptr, nullptr, nullptr);
    StickyTile sticky(0, 0, {}, TileType::Tile);
    DefaultTile ground(1, 0, {1, 0, 0}, TileType::Tile);

    Press({100, 100});
    // Landing on an ordinary tile leaves the drag alive, which shows that it is the tile's kind
    // and not the arrival that ends it.
    bus->MoveObjectToTileEvent(&army, &ground);
    EXPECT_TRUE(input->IsDragging());
    bus->MoveObjectToTileEvent(&army, &sticky);
    EXPECT_FALSE(input->IsDragging());
    // The pointer is still pressed and travels 200 pixels, far over the limit, yet an ended drag
    // gives nothing.
    MoveTo({300, 100});
    EXPECT_TRUE(listener->moves.empty());

    // Only a release followed by a new press starts another drag.
    pointer().SetPressed(false);
    Step();
    Press({300, 100});
    MoveTo({300, 300});
    EXPECT_EQ(listener->moves, (std::vector<Vec2>{{0, 1}}));
}

TEST_F(PlayerInputTest, TheCameraLeansTowardTheDragAndEasesBackAfterRelease) {
    Press({100, 100});
    EXPECT_TRUE(trail->activeSelf());
    bus->SetGameStateEvent(GameState::Moving);  // keep the drag growing without moving anything
    MoveTo({400, 100});
    // One frame covers 3 * 1/60 of the way toward a 5-degree lean about Z.
    const float lean = engine::Quat::Angle(engine::Quat::Identity(), cameraParent->transform().rotation());
    // That is 0.25 degrees after the first frame.
    EXPECT_NEAR(lean, 5.0f * 0.05f, 0.02f);
    // If each frame covers the same 0.05 of what remains, 31 frames leave 0.95 to the power of 31,
    // about 0.2, still to go. The lean is then near 4 degrees: larger than before but short of 5.
    Step(30);
    const float leaned = engine::Quat::Angle(engine::Quat::Identity(), cameraParent->transform().rotation());
    EXPECT_GT(leaned, lean);
    EXPECT_LT(leaned, 5.0f);

    pointer().SetPressed(false);
    // At the same rate 30 frames back leave about 0.21 of the lean, well under the half allowed
    // below.
    Step(30);
    EXPECT_FALSE(trail->activeSelf());
    EXPECT_LT(engine::Quat::Angle(engine::Quat::Identity(), cameraParent->transform().rotation()), leaned / 2);
}

TEST_F(PlayerInputTest, ArrowKeysAndWasdMoveLikeSwipesUnderTheSameRule) {
    struct Case {
        engine::Key key;
        std::vector<Vec2> moves;
    };
    const Case cases[] = {
        {engine::Key::UpArrow, {{0, 1}}},    {engine::Key::W, {{0, 1}}},          {engine::Key::DownArrow, {{0, -1}}},
        {engine::Key::S, {{0, -1}}},         {engine::Key::LeftArrow, {{-1, 0}}}, {engine::Key::A, {{-1, 0}}},
        {engine::Key::RightArrow, {{1, 0}}}, {engine::Key::D, {{1, 0}}},          {engine::Key::Q, {}}};
    // Holds the key for one frame and lets go for another, so each call is a fresh press and gives
    // at most one move.
    auto press = [this](engine::Key key) {
        context.input.keyboard.SetKey(key, true);
        Step();
        context.input.keyboard.SetKey(key, false);
        Step();
    };
    for (const Case& c : cases) {
        listener->moves.clear();
        press(c.key);
        EXPECT_EQ(listener->moves, c.moves) << static_cast<int>(c.key);
    }
    // Not while the armies slide, nor while the game is paused.
    listener->moves.clear();
    bus->SetGameStateEvent(GameState::Moving);
    press(engine::Key::RightArrow);
    bus->SetGameStateEvent(GameState::Playing);
    context.clock.setTimeScale(0);
    press(engine::Key::RightArrow);
    EXPECT_TRUE(listener->moves.empty());
}

TEST_F(PlayerInputTest, ASwipeMayStartOnTheLevelLabelButNotOnAButton) {
    context.screen.height = 1920;  // canvas units are pixels
    engine::GameObject& root = scene().CreateObject("Canvas");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    // Anchoring to the corner at 0, 0 puts the elements in the pointer's own coordinates. Both get
    // the same size and image, so the component added afterwards is the only difference in kind
    // between them.
    auto element = [&](const char* name, Vec2 at) -> engine::GameObject& {
        engine::GameObject& o = scene().CreateObject(name, &root);
        auto& rect = o.AddComponent<engine::RectTransform>();
        rect.SetAnchor({0, 0});
        rect.anchoredPosition = at;
        rect.sizeDelta = {200, 100};
        o.AddComponent<engine::Image>();
        return o;
    };
    element("Label", {300, 800}).AddComponent<engine::LongPressTrigger>();
    element("Button", {800, 800}).AddComponent<engine::Button>();
    Step();
    for (const auto& [from, moves] :
         {std::pair{Vec2{300, 800}, std::vector<Vec2>{{0, -1}}}, std::pair{Vec2{800, 800}, std::vector<Vec2>{}}}) {
        listener->moves.clear();
        Press(from);
        // The same drag of 200 pixels down is made from both places, so a missing move can only
        // come from where the press began.
        MoveTo(from + Vec2{0, -200});
        EXPECT_EQ(listener->moves, moves) << from.x;
        pointer().SetPressed(false);
        Step();
    }
}

TEST_F(PlayerInputTest, EscapeAndSpaceAskForThePauseAndAScreenshot) {
    context.input.keyboard.SetKey(engine::Key::Escape, true);
    Step();
    context.input.keyboard.SetKey(engine::Key::Escape, false);
    context.input.keyboard.SetKey(engine::Key::Space, true);
    Step();
    // Each key is down in one stepped frame, and one press must raise one request.
    EXPECT_EQ(listener->timescales, 1);
    EXPECT_EQ(listener->screenshots, 1);
}

TEST_F(PlayerInputTest, ABrokenDefinitionLeavesTheInputOffWithAMessage) {
    PlayerInput* broken = nullptr;
    {
        engine::Scene::WakeGuard guard(scene());
        broken = &Add<PlayerInput>("Broken");
        broken->controlsFile = "/nonexistent/PlayerControls.json";
    }
    EXPECT_EQ(broken->Controls(), nullptr);
    EXPECT_TRUE(context.log.Contains(engine::LogLevel::Error, "/nonexistent/PlayerControls.json: cannot be read"));
    // A frame must also run through with the controls missing.
    Step();
}

}  // namespace
}  // namespace Quillmarch
