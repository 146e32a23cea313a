/*
 * Loads input action sets from JSON text and checks both outcomes: a sound definition gives maps,
 * actions and bindings that can be looked up, and a broken one throws InputDefinitionError. The
 * broken cases are run from a table, each matched against a fragment of its message. Messages
 * begin with the source name handed to the loader, so a reader can tell which definition is at
 * fault.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Context.h"
#include "engine/input/InputActionAsset.h"

namespace {

using engine::InputActionAsset;
using engine::InputDefinitionError;

// Wraps one action and one binding, both given as JSON text, in a set with the single map
// "Player". An empty string leaves that array empty, which the unknown type case uses to fail on
// the action alone.
std::string OneBinding(const std::string& action, const std::string& binding) {
    return R"~({"name": "Set", "maps": [{"name": "Player", "id": "m1", "actions": [)~" + action +
           R"~(], "bindings": [)~" + binding + "]}]}";
}

const std::string kAction =
    R"~({"name": "Press", "id": "a1", "type": "PassThrough", "expectedControlType": "Button", "interactions": ""})~";
// The binding finds its action by name, so "Press" here must match the name in kAction.
const std::string kBinding =
    R"~({"name": "", "id": "b1", "path": "<Pointer>/press", "interactions": "Press(behavior=2)", "action": "Press"})~";

TEST(InputActionAsset, BuildsMapsActionsAndBindingsFromTheDefinition) {
    engine::Context context;
    auto asset = InputActionAsset::FromJson(context.input, OneBinding(kAction, kBinding), "test.json");
    ASSERT_EQ(asset->name(), "Set");
    ASSERT_EQ(asset->actionMaps().size(), 1u);
    engine::InputAction* press = asset->FindAction("Player/Press");
    ASSERT_NE(press, nullptr);
    // The name with its map and the bare name lead to the same object, not to two equal copies.
    EXPECT_EQ(press, asset->FindAction("Press"));
    EXPECT_EQ(press->type(), engine::InputActionType::PassThrough);
    ASSERT_EQ(press->bindings().size(), 1u);
    EXPECT_EQ(press->bindings()[0].path, "<Pointer>/press");
    EXPECT_TRUE(asset->Contains(*press));
    EXPECT_EQ(asset->FindAction("Player/Nothing"), nullptr);
    EXPECT_FALSE(asset->enabled());
}

// One row of the table: a label for failure output, the definition to load, and the text its error
// must contain.
struct BrokenCase {
    const char* what;
    std::string text;
    const char* expected;  // a fragment of the message
};

TEST(InputActionAsset, RejectsBrokenDefinitionsNamingTheField) {
    // The binding reuses the action's id "a1": ids must differ between actions and bindings, not
    // just within one kind.
    const std::string dupId = R"~({"name": "", "id": "a1", "path": "<Pointer>/press", "action": "Press"})~";
    // Asks for a Vector2, so that binding it to a key, which is no Vector2 control, must be
    // refused.
    const std::string vecAction =
        R"~({"name": "Press", "id": "a1", "type": "Value", "expectedControlType": "Vector2"})~";
    const BrokenCase cases[] = {
        {"not json", "{maps", "test.json: not valid JSON"},
        {"missing map id", R"~({"maps": [{"name": "Player", "actions": []}]})~", "maps[0].id: missing"},
        {"unknown type", OneBinding(R"~({"name": "Press", "id": "a1", "type": "Toggle"})~", ""),
         "maps[0].actions[0].type: unknown action type"},
        {"duplicate id", OneBinding(kAction, dupId), "maps[0].bindings[0].id: \"a1\" is used twice"},
        {"unknown path", OneBinding(kAction, R"~({"id": "b1", "path": "<Gamepad>/buttonSouth", "action": "Press"})~"),
         "maps[0].bindings[0].path: unknown control"},
        {"unknown action", OneBinding(kAction, R"~({"id": "b1", "path": "<Pointer>/press", "action": "Tap"})~"),
         "no action \"Tap\""},
        {"unknown interaction",
         OneBinding(kAction, R"~({"id": "b1", "path": "<Pointer>/press", "interactions": "Hold", "action": "Press"})~"),
         "maps[0].bindings[0].interactions: unknown interaction \"Hold\""},
        {"bad behaviour",
         OneBinding(
             kAction,
             R"~({"id": "b1", "path": "<Pointer>/press", "interactions": "Press(behavior=7)", "action": "Press"})~"),
         "bad value \"7\" for behavior"},
        {"wrong control kind",
         OneBinding(vecAction, R"~({"id": "b1", "path": "<Keyboard>/space", "action": "Press"})~"),
         "\"<Keyboard>/space\" is no Vector2 control"},
    };
    engine::Context context;
    for (const BrokenCase& c : cases) {
        try {
            InputActionAsset::FromJson(context.input, c.text, "test.json");
            // Reached when nothing was thrown. It records a failure without leaving the test, so
            // the remaining cases still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const InputDefinitionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
            // With a start position of 0, rfind can match only at the very beginning, which makes
            // this a prefix check.
            EXPECT_EQ(std::string(e.what()).rfind("test.json", 0), 0u) << c.what;
        }
    }
}

TEST(InputActionAsset, AMissingFileIsNamed) {
    engine::Context context;
    try {
        InputActionAsset::FromFile(context.input, "/nonexistent/controls.json");
        FAIL() << "accepted";
    } catch (const InputDefinitionError& e) {
        // The whole message is compared here, not a fragment.
        EXPECT_EQ(std::string(e.what()), "/nonexistent/controls.json: cannot be read");
    }
}

}  // namespace
