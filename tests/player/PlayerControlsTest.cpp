/*
 * Builds the input controls from the JSON definition in the content folder and checks its maps,
 * actions and callback routing. Pointer changes are set on the context and reach the callbacks
 * when the engine runs a frame, so each change is followed by one. Recorders with different tags
 * show which listener heard what.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/Game.h"
#include "engine/Context.h"
#include "engine/Engine.h"
#include "player/PlayerControls.h"

namespace {

using Quillmarch::PlayerControls;

// A file that cannot be opened gives an empty string here, so the failure shows up only when the
// text is used.
std::string ShippedDefinition() {
    std::ifstream in(Quillmarch::content::ContentDir() / "input" / "PlayerControls.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Recorder : PlayerControls::IPlayerActions {
    explicit Recorder(std::string tag) : tag(std::move(tag)) {}
    void OnPointerPosition(const PlayerControls::CallbackContext&) override { calls.push_back(tag + " position"); }
    void OnPointerPress(const PlayerControls::CallbackContext& c) override {
        // An action passes through three phases. A call that is neither started nor canceled is
        // taken as performed.
        calls.push_back(tag + (c.started() ? " press started" : c.canceled() ? " press canceled" : " press performed"));
    }
    std::string tag;
    std::vector<std::string> calls;
};

TEST(PlayerControls, TheShippedDefinitionHasBothMapsAndAllFourActions) {
    engine::Context context;
    PlayerControls controls(context.input, ShippedDefinition(), "PlayerControls.json");
    EXPECT_EQ(controls.asset->name(), "PlayerControls");
    EXPECT_EQ(controls.Player().Get().name(), "Player");
    EXPECT_EQ(controls.Editor().Get().name(), "Editor");
    EXPECT_EQ(controls.Player().PointerPosition().expectedControlType(), "Vector2");
    EXPECT_EQ(controls.Player().PointerPress().bindings().at(0).interactions, "Press(behavior=2)");
    EXPECT_EQ(controls.Editor().Space().bindings().at(0).path, "<Keyboard>/space");
    std::vector<std::string> names;
    for (const engine::InputAction* action : controls) names.push_back(action->name());
    // Iteration runs through the Player map's actions first and then the Editor map's, in this
    // order.
    EXPECT_EQ(names, (std::vector<std::string>{"PointerPosition", "PointerPress", "Escape", "Space"}));
    EXPECT_TRUE(controls.Contains(controls.Editor().Escape()));
    EXPECT_TRUE(controls.controlSchemes().empty());

    controls.Editor().Enable();
    EXPECT_TRUE(controls.Editor().enabled());
    EXPECT_FALSE(controls.Player().enabled());
    controls.Disable();
    EXPECT_FALSE(controls.Editor().enabled());
}

TEST(PlayerControls, SetCallbacksMovesTheNotificationsToTheNewInterface) {
    engine::Context context;
    engine::Engine engine(context);
    PlayerControls controls(context.input, ShippedDefinition(), "PlayerControls.json");
    controls.Enable();
    Recorder first("first"), second("second");

    controls.Player().SetCallbacks(&first);
    // The press is delivered while the first recorder is attached, and the release after the
    // switch. The second recorder therefore hears performed and canceled but no start.
    context.input.pointer.SetPressed(true);
    engine.Frame(1.0f / 60);
    controls.Player().SetCallbacks(&second);
    context.input.pointer.SetPosition(3, 4);
    context.input.pointer.SetPressed(false);
    engine.Frame(1.0f / 60);
    // Null detaches the current listener without a successor, so the press that follows adds to
    // neither list.
    controls.Player().SetCallbacks(nullptr);
    context.input.pointer.SetPressed(true);
    engine.Frame(1.0f / 60);

    EXPECT_EQ(first.calls, (std::vector<std::string>{"first press started", "first press performed"}));
    EXPECT_EQ(second.calls,
              (std::vector<std::string>{"second position", "second press performed", "second press canceled"}));
}

TEST(PlayerControls, ADefinitionWithoutTheEditorMapIsRefused) {
    engine::Context context;
    std::string text = ShippedDefinition();
    // The quotes belong to the match, which makes it 8 characters. If the name were absent, find
    // would return npos and replace would throw std::out_of_range.
    text.replace(text.find("\"Editor\""), 8, "\"Tools\"");
    try {
        PlayerControls controls(context.input, text, "PlayerControls.json");
        FAIL() << "accepted";
    } catch (const engine::InputDefinitionError& e) {
        EXPECT_STREQ(e.what(), "PlayerControls.json: map \"Editor\" is missing");
    }
}

}  // namespace
