/*
 * Follows a cell outline from its first frame to its fade-out, with game events sent over the
 * scene's bus as the only input. The colour is chosen from the last finished level, which an
 * outline asks for through the bus, so a progress source has to be subscribed before the outline
 * is instantiated. Starting the game pops a player outline in and then flashes it, and the first
 * swipe ends whichever of these is running and fades the outline out. The enemy outline skips the
 * colour choice, the pop-in and the flashing, but shares the fade.
 */
#include <cmath>
#include "hazards/FlashingTileScript.h"

#include <gtest/gtest.h>

#include "support/VecNear.h"

#include <optional>

#include "content/templates/TileTemplates.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Scene.h"
#include "support/BusScene.h"

namespace Quillmarch {
namespace {

// Stands in for the progress store.
class Progress : public engine::Component {
public:
    std::int32_t lastFinished = 0;
    std::int32_t LastFinished() { return lastFinished; }
};

// Gives each test one scene with the tile templates registered. Tests call Outline once, then send
// bus events and let time pass with Play.
class FlashingTileScriptTest : public ::testing::Test, protected testsupport::BusScene {
protected:
    FlashingTileScriptTest() { content::RegisterTileTemplates(context.templates); }

    // Passing no level leaves OnGetLastLevelFinished without a subscriber, which is how a scene
    // with no progress store is tested.
    FlashingTileScript& Outline(const char* prefab, std::optional<std::int32_t> lastFinished = std::nullopt) {
        if (lastFinished) {
            auto& progress = Add<Progress>("DataManager");
            progress.lastFinished = *lastFinished;
            bus->OnGetLastLevelFinished.Subscribe(&progress, &Progress::LastFinished);
        }
        auto& outline = *scene().Instantiate(prefab)->GetComponent<FlashingTileScript>();
        Step();  // its first frame
        return outline;
    }
    static engine::Color Color(const FlashingTileScript& outline) { return outline.graphicsRenderer->material.color; }
    static engine::Vec3 Scale(const FlashingTileScript& outline) { return outline.transform().localScale(); }
    // Turns seconds into frames at 60 a second, so 0.5 becomes 30. Rounding keeps a float product
    // just under a whole number from losing a frame.
    void Play(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.0f))); }
};

// Each case in a scene of its own, since a scene has one bus.
TEST(FlashingTileScriptColourTest, PlayerStartCellsAreYellowUpToTheThirdLevelAndBlueAfter) {
    // Levels 3 and 4 sit on either side of the switch to blue. With no store to answer, the
    // outline falls back to yellow.
    const std::pair<std::optional<std::int32_t>, bool> cases[] = {{3, false}, {4, true}, {std::nullopt, false}};
    for (const auto& [lastFinished, blue] : cases) {
        SCOPED_TRACE(lastFinished.value_or(-1));
        testsupport::BusScene s;
        content::RegisterTileTemplates(s.context.templates);
        if (lastFinished) {
            Progress& progress = s.Add<Progress>("DataManager");
            progress.lastFinished = *lastFinished;
            s.bus->OnGetLastLevelFinished.Subscribe(&progress, &Progress::LastFinished);
        }
        auto& outline = *s.scene().Instantiate(content::kPlayerOutlineTemplate)->GetComponent<FlashingTileScript>();
        s.Step();
        EXPECT_EQ(outline.graphicsRenderer->material.color,
                  blue ? outline.outlineDefaultColor : outline.outlineTutorialColor);
    }
}

TEST_F(FlashingTileScriptTest, PopsInOnStartThenFlashesUntilTheFirstSwipeFadesItAway) {
    FlashingTileScript& outline = Outline(content::kPlayerOutlineTemplate, 1);
    EXPECT_TRUE(testsupport::VecNear(Scale(outline), outline.outlineDefaultSize));

    bus->StartGameEvent();
    // The event sets the tween size at once, with no frame stepped. The resize then runs from
    // there back to the default size.
    EXPECT_TRUE(testsupport::VecNear(Scale(outline), outline.outlineTweenSize));
    Play(outline.resizeDuration);
    EXPECT_TRUE(testsupport::VecNear(Scale(outline), outline.outlineDefaultSize));
    ASSERT_TRUE(outline.FlashSequence().IsActive());

    // One cycle of two seconds: down to 0.3 in one, back to 1 in the next, with out-quad.
    Play(0.5f);
    // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75, so alpha has lost 0.75 of its 0.7 drop and
    // stands at 0.475.
    EXPECT_NEAR(Color(outline).a, 1.0f - 0.7f * 0.75f, 0.02f);
    Play(0.5f);
    EXPECT_NEAR(Color(outline).a, outline.flashEndTransparency, 0.02f);
    Play(1.0f);
    EXPECT_NEAR(Color(outline).a, 1.0f, 0.02f);

    bus->MoveAllInDirectionEvent({1, 0});
    EXPECT_FALSE(outline.FlashSequence().IsActive());
    // The extra 0.05 seconds is three frames, enough to get past the end of the fade and see the
    // object switched off.
    Play(FlashingTileScript::FADE_OUT_DURATION + 0.05f);
    EXPECT_NEAR(Color(outline).a, 0.0f, 1e-4f);
    EXPECT_FALSE(outline.gameObject().activeSelf());
}

TEST_F(FlashingTileScriptTest, ASwipeDuringThePopInSkipsTheFlashing) {
    FlashingTileScript& outline = Outline(content::kPlayerOutlineTemplate);
    bus->StartGameEvent();
    // The swipe lands inside the pop-in only while resizeDuration is longer than 0.2 seconds.
    Play(0.2f);
    bus->MoveAllInDirectionEvent({0, 1});
    Play(1.0f);
    EXPECT_FALSE(outline.ResizeSequence().IsActive());
    EXPECT_FALSE(outline.FlashSequence().IsActive());
    EXPECT_FALSE(outline.gameObject().activeSelf());
}

TEST_F(FlashingTileScriptTest, AnOutlineOfNoPlayerKeepsItsColourNeverPopsInAndStillFadesOut) {
    // Level 7 would turn a player outline blue, so an unchanged colour here shows that progress is
    // ignored.
    FlashingTileScript& outline = Outline(content::kEnemyOutlineTemplate, 7);
    const engine::Color configured = Color(outline);
    // If the template already had the default colour, the later equality check could not tell a
    // kept colour from a replaced one.
    EXPECT_NE(configured, outline.outlineDefaultColor);
    bus->StartGameEvent();
    Play(1.0f);
    EXPECT_TRUE(testsupport::VecNear(Scale(outline), outline.outlineDefaultSize));
    EXPECT_FALSE(outline.ResizeSequence().IsActive());
    EXPECT_FALSE(outline.FlashSequence().IsActive());
    EXPECT_EQ(Color(outline), configured);

    bus->MoveAllInDirectionEvent({-1, 0});
    Play(0.4f);
    EXPECT_FALSE(outline.gameObject().activeSelf());
}

}  // namespace
}  // namespace Quillmarch
