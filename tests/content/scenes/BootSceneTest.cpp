/*
 * Boots the game twice over one preferences file and follows the boot scene to the gameplay scene.
 * The first launch has to wait for an answer to the consent panel; the second finds the answer
 * stored and is held back by the minimum time alone.
 */
#include "content/scenes/BootScene.h"

#include <gtest/gtest.h>

#include "content/Game.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "support/GameFixture.h"

namespace Quillmarch {
namespace {

// Taps the centre of the named object of the current scene through the pointer.
void Tap(testsupport::GameFixture& game, const char* name) {
    engine::GameObject* object = game.scene().Find(name);
    ASSERT_NE(object, nullptr) << name;
    game.context.input.pointer.SetPosition(engine::RectTransform::Of(*object)->screenRect().center());
    // Press and release fall in separate frames, so that the pointer is seen down for one step
    // before it goes up.
    game.context.input.pointer.SetPressed(true);
    game.Step();
    game.context.input.pointer.SetPressed(false);
    game.Step();
}

TEST(BootScene, FirstLaunchAsksForConsentThenOpensTheGameAndLaterLaunchesDoNot) {
    // Declared outside the inner block, so the preferences outlive the first game and reach the
    // second.
    testsupport::TempDir data;
    {
        testsupport::GameFixture game;
        game.context.storage = engine::StoragePaths(data.path());
        game.context.prefs = engine::Prefs(data / "prefs.json", &game.context.log);
        ASSERT_EQ(game.Boot(), "");
        ASSERT_TRUE(game.engine.scenes().LoadNow(content::kBootScene));
        // The condition is never true, so this runs the full six seconds, well past the minimum
        // time. Still being in the boot scene then shows that the panel holds it.
        game.StepUntil([] { return false; }, 6.0f);
        EXPECT_EQ(game.scene().name(), "Boot");
        engine::GameObject* panel = game.scene().Find("ConsentPanel");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->activeInHierarchy());

        Tap(game, "Accept");
        EXPECT_TRUE(game.StepUntil([&] { return game.scene().name() == "Gameplay"; }, 0.5f));
        EXPECT_EQ(game.context.vendix.consent(), std::optional<bool>(true));
    }
    testsupport::GameFixture again;
    again.context.prefs = engine::Prefs(data / "prefs.json", &again.context.log);
    ASSERT_EQ(again.Boot(), "");
    ASSERT_TRUE(again.engine.scenes().LoadNow(content::kBootScene));
    EXPECT_FALSE(again.scene().Find("ConsentPanel")->activeInHierarchy());
    // The minimum time: the game scene takes over after two seconds.
    EXPECT_FALSE(again.StepUntil([&] { return again.scene().name() == "Gameplay"; }, 1.9f));
    EXPECT_TRUE(again.StepUntil([&] { return again.scene().name() == "Gameplay"; }, 0.3f));
}

}  // namespace
}  // namespace Quillmarch
