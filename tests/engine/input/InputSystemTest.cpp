/*
 * Feeds pointer and keyboard changes into the context's input, runs engine frames and compares the
 * notifications that the actions give, in order. The fixture builds a set with two maps, "Player"
 * and "Editor", and hooks a recorder to each action's started, performed and canceled events.
 * Changes made between frames wait until the next Frame call, which returns what was logged during
 * it. Nothing is heard until a test enables the set or one of its maps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Context.h"
#include "engine/Engine.h"
#include "engine/input/InputActionAsset.h"

namespace {

using engine::InputActionAsset;
using engine::Key;
using engine::Vec2;

// Actions of each kind, with a log of every notification they give.
class InputSystemTest : public ::testing::Test {
protected:
    InputSystemTest() {
        asset = InputActionAsset::FromJson(context.input, R"~({
          "name": "Test",
          "maps": [{
            "name": "Player", "id": "m1",
            "actions": [
              {"name": "Position", "id": "a1", "type": "PassThrough", "expectedControlType": "Vector2"},
              {"name": "Drag", "id": "a2", "type": "PassThrough", "expectedControlType": "Button"},
              {"name": "Tap", "id": "a3", "type": "Button", "expectedControlType": "Button"}
            ],
            "bindings": [
              {"id": "b1", "path": "<Pointer>/position", "action": "Position"},
              {"id": "b2", "path": "<Pointer>/press", "interactions": "Press(behavior=2)", "action": "Drag"},
              {"id": "b3", "path": "<Mouse>/leftButton", "interactions": "Press(behavior=1)", "action": "Tap"}
            ]
          }, {
            "name": "Editor", "id": "m2",
            "actions": [
              {"name": "Escape", "id": "a4", "type": "Button", "expectedControlType": "Button"},
              {"name": "Space", "id": "a5", "type": "Button", "expectedControlType": "Button"}
            ],
            "bindings": [
              {"id": "b4", "path": "<Keyboard>/escape", "action": "Escape"},
              {"id": "b5", "path": "<Keyboard>/space", "interactions": "Press", "action": "Space"}
            ]
          }]})~",
                                           "test.json");
        // The handlers keep a pointer to their action and read its name when notified, giving
        // entries such as "Drag started".
        for (engine::InputAction* a : asset->actions()) {
            auto record = [this, a](const char* what) {
                return [this, a, what](const engine::InputCallbackContext&) { log.push_back(a->name() + " " + what); };
            };
            a->started.Add(record("started"));
            a->performed.Add(record("performed"));
            a->canceled.Add(record("canceled"));
        }
    }

    // Clears the log first, so the result holds this frame's notifications alone. What is logged
    // between frames must be read from the log before the next call.
    std::vector<std::string> Frame() {
        log.clear();
        engine.Frame(1.0f / 60.0f);
        return log;
    }

    // Members are destroyed in reverse order, so the context must stay first: the engine and the
    // set are both built on it.
    engine::Context context;
    engine::Engine engine{context};
    std::vector<std::string> log;  // before the set, whose teardown may still cancel into it
    std::unique_ptr<InputActionAsset> asset;
};

using Log = std::vector<std::string>;

TEST_F(InputSystemTest, PointerPressStartsAndReleaseCancelsInTheFrameAfterTheChange) {
    asset->Enable();
    context.input.pointer.SetPressed(true);
    // Both actions hear the same press. Drag, with behavior=2, performs on press and again on
    // release; Tap, with behavior=1, starts now and performs on release.
    EXPECT_EQ(Frame(), (Log{"Drag started", "Drag performed", "Tap started"}));
    context.input.pointer.SetPosition(30, 40);
    EXPECT_EQ(Frame(), (Log{"Position performed"}));
    EXPECT_EQ(asset->FindAction("Position")->ReadValue<Vec2>(), (Vec2{30, 40}));
    context.input.pointer.SetPressed(false);
    EXPECT_EQ(Frame(), (Log{"Drag performed", "Drag canceled", "Tap performed"}));
    EXPECT_EQ(Frame(), Log{});
}

TEST_F(InputSystemTest, ChangesWithinOneFrameAreDeliveredInTheirOrder) {
    asset->Enable();
    context.input.pointer.SetPosition(5, 5);
    context.input.pointer.SetPressed(true);
    context.input.pointer.SetPressed(false);
    // The button is up again before the frame runs, yet both changes are delivered: they are
    // queued, not reduced to the final state. Within one change, Drag is told before Tap.
    EXPECT_EQ(Frame(), (Log{"Position performed", "Drag started", "Drag performed", "Tap started", "Drag performed",
                            "Drag canceled", "Tap performed"}));
}

TEST_F(InputSystemTest, KeysPerformOnPressAndButtonsCancelOnRelease) {
    asset->Enable();
    context.input.keyboard.SetKey(Key::Escape, true);
    context.input.keyboard.SetKey(Key::Space, true);
    // Escape has no interaction and Space has a plain Press; both give the same notifications.
    EXPECT_EQ(Frame(), (Log{"Escape started", "Escape performed", "Space started", "Space performed"}));
    context.input.keyboard.SetKey(Key::Escape, false);
    context.input.keyboard.SetKey(Key::Space, false);
    EXPECT_EQ(Frame(), (Log{"Escape canceled", "Space canceled"}));
}

TEST_F(InputSystemTest, DisabledMapsHearNothingAndDisablingCancelsWhatIsInProgress) {
    // With "Player" left disabled, the pointer press below must leave no entry.
    asset->FindActionMap("Editor")->Enable();
    context.input.pointer.SetPressed(true);
    context.input.keyboard.SetKey(Key::Escape, true);
    EXPECT_EQ(Frame(), (Log{"Escape started", "Escape performed"}));
    // Disable notifies at once, outside a frame, so the log is cleared and read by hand.
    log.clear();
    asset->Disable();
    EXPECT_EQ(log, (Log{"Escape canceled"}));
    EXPECT_FALSE(asset->enabled());
    context.input.keyboard.SetKey(Key::Escape, false);
    EXPECT_EQ(Frame(), Log{});
}

TEST_F(InputSystemTest, AnEnabledPositionReadsThePointerBeforeItMoves) {
    context.input.pointer.SetPosition(100, 200);
    // This frame uses up the move while the set is still disabled, so the value read below has to
    // come from the pointer's present state and not from a queued change.
    Frame();
    asset->Enable();
    EXPECT_EQ(asset->FindAction("Position")->ReadValue<Vec2>(), (Vec2{100, 200}));
}

TEST_F(InputSystemTest, AHandlerMayDestroyTheSetWhileItIsBeingNotified) {
    asset->Enable();
    // The set, with this very handler, goes away during the first notification. The rest of the
    // press and the queued move must then reach no destroyed action.
    asset->FindAction("Drag")->started.Add([this](const engine::InputCallbackContext&) { asset.reset(); });
    context.input.pointer.SetPressed(true);
    context.input.pointer.SetPosition(1, 1);
    Frame();
    EXPECT_EQ(asset, nullptr);
    EXPECT_EQ(context.input.enabledActionCount(), 0u);
}

TEST_F(InputSystemTest, TheScriptedPointerPlaysADragFrameByFrame) {
    asset->FindActionMap("Player")->Enable();
    // Two steps take four frames: press at (10, 10), move to (10, 60), move to (10, 110), then
    // release in place.
    context.input.scriptedPointer.Drag({10, 10}, {10, 110}, 2);
    EXPECT_EQ(Frame(), (Log{"Position performed", "Drag started", "Drag performed", "Tap started"}));
    EXPECT_EQ(Frame(), (Log{"Position performed"}));
    EXPECT_EQ(asset->FindAction("Position")->ReadValue<Vec2>(), (Vec2{10, 60}));
    EXPECT_EQ(Frame(), (Log{"Position performed"}));
    EXPECT_FALSE(context.input.scriptedPointer.idle());
    EXPECT_EQ(Frame(), (Log{"Drag performed", "Drag canceled", "Tap performed"}));
    EXPECT_TRUE(context.input.scriptedPointer.idle());
}

TEST_F(InputSystemTest, InputIsDeliveredOncePerFrame) {
    asset->Enable();
    context.input.scriptedPointer.Drag({0, 0}, {50, 0}, 1);
    Frame();
    context.input.Update();  // a second hook in the same frame
    // A drag of one step takes three frames. One has been played, so 2 remain; had the extra
    // Update counted, it would be 1.
    EXPECT_EQ(context.input.scriptedPointer.pendingFrames(), 2u);
}

}  // namespace
