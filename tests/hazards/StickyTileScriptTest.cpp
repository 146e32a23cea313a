/*
 * Samples the scale of a sticky tile's arrows over more than one pulse, then destroys the tile and
 * checks that the pulse ends with it. Only X changes, moving between the script's start and end
 * scales with the same easing in both directions.
 */
#include "hazards/StickyTileScript.h"

#include <gtest/gtest.h>

#include "content/templates/TileTemplates.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
#include "support/BusScene.h"

namespace Quillmarch {
namespace {

TEST(StickyTileScriptTest, ArrowsGrowForHalfASecondShrinkForHalfASecondAndRepeat) {
    testsupport::BusScene s;
    content::RegisterTileTemplates(s.context.templates);
    auto& sticky = *s.scene().Instantiate(content::kStickyTileTemplate)->GetComponent<StickyTileScript>();
    s.Step();  // its first frame, in which the pulse already plays
    const engine::Transform& arrows = sticky.arrowsTransform->transform();
    const float small = sticky.arrowsStartScale.x;
    const float large = sticky.arrowsEndScale.x;
    // Out-cubic at half time is 1 - 0.5 * 0.5 * 0.5 = 0.875, so the arrows have made most of each
    // change by the middle of it.
    const float grown = engine::Evaluate(engine::Ease::OutCubic, 0.5f);
    // (frames played, expected X scale)
    const std::pair<int, float> samples[] = {{15, small + (large - small) * grown},
                                             {30, large},
                                             {45, large + (small - large) * grown},
                                             {60, small},
                                             {75, small + (large - small) * grown}};
    // The first frame above counts as played, so the loop steps 14 frames to reach frame 15 and
    // then 15 for each later sample.
    int played = 1;
    for (const auto& [frame, scale] : samples) {
        s.Step(frame - played);
        played = frame;
        EXPECT_NEAR(arrows.localScale().x, scale, 0.03f) << "frame " << frame;
        EXPECT_NEAR(arrows.localScale().y, 1.0f, 1e-4f);
    }
    const engine::TweenHandle pulse = sticky.ArrowsSequence();
    ASSERT_TRUE(pulse.IsActive());
    s.scene().Destroy(sticky.gameObject());
    s.Step();
    EXPECT_FALSE(pulse.IsActive());
}

}  // namespace
}  // namespace Quillmarch
