/*
 * Plays small levels and checks the marks drawn for hazards: a mine's count, scorch and flash
 * before and after it explodes, and the length and height of the groove under a blade's track.
 */
#include "content/looks/HazardMarks.h"

#include <gtest/gtest.h>

#include "engine/graphics/Light.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextLabel3D.h"
#include "hazards/MinefieldScript.h"
#include "support/PlayFixture.h"

namespace Quillmarch::content {
namespace {

TEST(HazardMarks, AMineShowsItsCountAndLeavesAScorchWithAFlashWhenItGoesOff) {
    testsupport::PlayFixture game;
    // The mine lies in the row between the two armies, so one swipe to the right takes the five
    // soldiers onto it.
    ASSERT_EQ(game.Play("# # # # # # # #\n# P5 - M3 - - E1 #\n# # # # # # # #"), "");
    game.Step(2);
    MineMarks& marks = game.Find<MineMarks>();
    ASSERT_TRUE(marks.countLabel && marks.scorch && marks.flash);
    EXPECT_EQ(marks.countLabel->text, "-3");
    EXPECT_TRUE(marks.countLabel->gameObject().activeInHierarchy());
    EXPECT_FALSE(marks.scorch->gameObject().activeInHierarchy());

    game.Swipe('R');
    bool flashed = false;
    game.StepUntil([&] {
        // The flash is short, so having seen it once is remembered. The stepping goes on until the
        // mine has exploded too, in whichever frame each comes.
        flashed = flashed || (marks.flash && marks.flash->isActiveAndEnabled());
        return marks.mine->HasExploded() && flashed;
    });
    EXPECT_TRUE(flashed);
    EXPECT_TRUE(marks.scorch->gameObject().activeInHierarchy());
    EXPECT_FALSE(marks.countLabel->gameObject().activeInHierarchy());  // gone with the mine
    game.Step(30);
    EXPECT_FALSE(marks.flash->isActiveAndEnabled());
}

TEST(HazardMarks, ABladesTrackIsMarkedFromEndToEnd) {
    testsupport::PlayFixture game;
    // The S cells stand in columns 1 and 4 of their row, hence the 3 in the groove's expected
    // length.
    ASSERT_EQ(game.Play("# # # # # # #\n# P3 - - - E1 #\n# S - - S - #\n# # # # # # #"), "");
    game.Step(2);
    engine::GameObject* track = game.scene().Find("Track");
    ASSERT_NE(track, nullptr);
    const auto* groove = track->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(groove, nullptr);
    EXPECT_NEAR(groove->size.x, 3.0f + 0.5f, 1e-4f);  // three tiles apart, and the blade's reach
    EXPECT_NEAR(track->transform().position().y, 0.003f, 1e-4f);
}

}  // namespace
}  // namespace Quillmarch::content
