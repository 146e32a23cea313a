/*
 * Drives buttons, long presses and text input from simulated pointer and key states, passed
 * through the engine's input one frame at a time. The event system finds the topmost element under
 * the pointer, and the tests count which callbacks fire. A state has to last for a frame to be
 * noticed, so every press and release is followed by a step. Positions are written in canvas units
 * and halved by Px; (540, 960) is the centre of the canvas.
 */
#include "engine/ui/UiEventSystem.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LongPressTrigger.h"
#include "engine/ui/UiTestScene.h"

using engine::Vec2;

namespace {

// A canvas with an event system, and buttons that count their clicks.
struct ButtonScene : testsupport::UiTestScene {
    ButtonScene() { scene().CreateObject("EventSystem").AddComponent<engine::UiEventSystem>(); }

    // The listener keeps a reference to `clicks`, so the counter must exist for as long as the
    // button can be clicked.
    engine::Button& MakeButton(const char* name, Vec2 position, Vec2 size, int& clicks,
                               engine::GameObject* parent = nullptr) {
        engine::RectTransform& rt = Element(name, {0.5f, 0.5f}, position, size, parent);
        rt.gameObject().AddComponent<engine::Image>();
        auto& button = rt.gameObject().AddComponent<engine::Button>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
    // Press at `down`, release at `up`, through the engine's pointer and input actions.
    void Tap(Vec2 down, Vec2 up) {
        context.input.pointer.SetPosition(down);
        context.input.pointer.SetPressed(true);
        // Press, move and release each get a frame of their own. Without the steps between them,
        // the system would see only the final, released state.
        Step();
        context.input.pointer.SetPosition(up);
        Step();
        context.input.pointer.SetPressed(false);
        Step();
    }
    void Tap(Vec2 at) { Tap(at, at); }
};

// Screen pixels of a canvas point on the 540 x 960 screen.
constexpr Vec2 Px(float x, float y) { return {x / 2, y / 2}; }

}  // namespace

TEST(UiEventSystem, ClicksAButtonPressedAndReleasedOverIt) {
    ButtonScene ui;
    int clicks = 0;
    ui.MakeButton("Play", {0, 0}, {400, 200}, clicks);
    ui.Step();

    ui.Tap(Px(540, 960));
    EXPECT_EQ(clicks, 1);
    // The button covers y 860 to 1060, so a release at 1500 is outside and the press does not
    // count as a click.
    ui.Tap(Px(540, 960), Px(540, 1500));  // dragged off before release
    EXPECT_EQ(clicks, 1);
    ui.Tap(Px(100, 100));  // empty screen
    EXPECT_EQ(clicks, 1);
}

TEST(UiEventSystem, TheTopmostElementTakesThePress) {
    ButtonScene ui;
    int below = 0, above = 0, overlay = 0;
    ui.MakeButton("Below", {0, 0}, {400, 400}, below);
    ui.MakeButton("Above", {0, 0}, {200, 200}, above);  // later sibling: drawn over "Below"
    ui.Step();
    ui.Tap(Px(540, 960));
    // x = 690 is past the right edge of "Above" at 640 but still within "Below", which ends at
    // 740. The two taps therefore reach one button each.
    ui.Tap(Px(540 + 150, 960));
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);

    // A canvas sorted higher is hit first, wherever it stands in the scene.
    engine::GameObject& top = ui.scene().CreateObject("Overlay");
    top.AddComponent<engine::Canvas>().sortingOrder = 10;
    top.AddComponent<engine::RectTransform>();
    ui.MakeButton("Card", {0, 0}, {1080, 1920}, overlay, &top);
    ui.Tap(Px(540, 960));
    // The card covers the whole canvas, so the tap that used to reach "Above" now stops at it.
    EXPECT_EQ(overlay, 1);
    EXPECT_EQ(above, 1);
}

TEST(UiEventSystem, CanvasGroupsSwitchOffHitsAndInteraction) {
    ButtonScene ui;
    int below = 0, grouped = 0;
    ui.MakeButton("Below", {0, 0}, {400, 400}, below);
    engine::RectTransform& panel = ui.Element("Panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto& group = panel.gameObject().AddComponent<engine::CanvasGroup>();
    engine::Button& button = ui.MakeButton("Grouped", {0, 0}, {400, 400}, grouped, &panel.gameObject());
    ui.Step();

    // The two group switches act apart from each other: one makes the button ignore the press, the
    // other decides whether the press lands there at all.
    group.interactable = false;  // still hit, so the button below stays covered
    ui.Tap(Px(540, 960));
    EXPECT_EQ(grouped, 0);
    EXPECT_EQ(below, 0);
    EXPECT_FALSE(button.IsInteractable());

    group.blocksRaycasts = false;  // the pointer goes through to the button below
    ui.Tap(Px(540, 960));
    EXPECT_EQ(below, 1);

    group.interactable = true;
    group.blocksRaycasts = true;
    button.interactable = false;
    ui.Tap(Px(540, 960));
    // Clicking from code obeys the interactable flag just as the pointer does.
    button.Click();
    EXPECT_EQ(grouped, 0);
    button.interactable = true;
    ui.Tap(Px(540, 960));
    EXPECT_EQ(grouped, 1);
}

TEST(UiEventSystem, LongPressFiresOnceAfterItsDurationUnlessReleasedOrMoved) {
    ButtonScene ui;
    engine::RectTransform& label = ui.Element("Label", {0.5f, 0.5f}, {0, 0}, {400, 100});
    label.gameObject().AddComponent<engine::Image>();
    auto& trigger = label.gameObject().AddComponent<engine::LongPressTrigger>();
    int fired = 0;
    trigger.onLongPress.AddListener([&] { ++fired; });
    ui.context.clock.setTimeScale(0);  // the debug control works while the game is paused
    ui.Step();

    auto& pointer = ui.context.input.pointer;
    pointer.SetPosition(Px(540, 960));
    pointer.SetPressed(true);
    // The pointer is held for 50 frames, about 0.83 s, then for 70 in all, about 1.17 s. The press
    // must fire between the two, although game time stands still.
    ui.Step(50);
    EXPECT_EQ(fired, 0);
    ui.Step(20);
    EXPECT_EQ(fired, 1);
    // Holding on does not fire again; a new press is needed.
    ui.Step(100);
    EXPECT_EQ(fired, 1);
    pointer.SetPressed(false);
    ui.Step();

    pointer.SetPressed(true);
    // Neither of the next two presses may count. The first lasts only 30 frames, and the 60 frames
    // after its release must not complete it.
    ui.Step(30);
    pointer.SetPressed(false);  // released early
    ui.Step(60);
    pointer.SetPressed(true);
    ui.Step(10);
    pointer.SetPosition(Px(540 + 200, 960));  // wandered off
    // The button stays down for 90 frames in all, long enough to fire had the pointer kept still.
    ui.Step(80);
    EXPECT_EQ(fired, 1);
}

TEST(InputField, TakesTypedKeysOnlyWhileFocusedAndFiltersIntegers) {
    ButtonScene ui;
    engine::RectTransform& box = ui.Element("Field", {0.5f, 0.5f}, {0, 0}, {400, 100});
    box.gameObject().AddComponent<engine::Image>();
    auto& field = box.gameObject().AddComponent<engine::InputField>();
    field.contentType = engine::InputContentType::IntegerNumber;
    std::string ended;
    field.onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    ui.Step();

    // The key is let go for a frame as well, so that the next call is seen as a new press.
    auto type = [&](engine::Key key) {
        ui.context.input.keyboard.SetKey(key, true);
        ui.Step();
        ui.context.input.keyboard.SetKey(key, false);
        ui.Step();
    };
    type(engine::Key::Digit1);
    EXPECT_EQ(field.text, "");  // not focused yet

    ui.Tap(Px(540, 960));
    EXPECT_TRUE(field.isFocused());
    for (engine::Key k :
         {engine::Key::Digit1, engine::Key::A, engine::Key::Digit2, engine::Key::Digit9, engine::Key::Backspace}) {
        type(k);
    }
    // The letter is refused, and Backspace removes the 9 again.
    EXPECT_EQ(field.text, "12");
    EXPECT_FALSE(field.Append("x"));
    // Append filters character by character: the minus is dropped because text already stands
    // before it, the 3 is kept, and the call reports true because something was added.
    EXPECT_TRUE(field.Append("-3"));  // a sign only in front
    EXPECT_EQ(field.text, "123");

    ui.Tap(Px(100, 100));  // a press elsewhere ends the edit
    EXPECT_FALSE(field.isFocused());
    // The listener receives the finished text, including what was appended from code.
    EXPECT_EQ(ended, "123");
}
