/*
 * Drives a CounterFlash by rewriting a label's text, stepping frames and reading the label's
 * colour back. The label starts white, so a flash shows as green falling well below red. One test
 * checks which texts flash and that alpha is kept; the other counts flashes under rapid losses.
 */
#include "content/looks/CounterFlash.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/TextLabel3D.h"
#include "support/EngineScene.h"

namespace Quillmarch::content {
namespace {

TEST(CounterFlash, FlashesOnEachLossOnlyAndKeepsTheDeathFadesAlpha) {
    testsupport::EngineScene s;
    engine::GameObject& counter = s.Object("Counter");
    auto& label = counter.AddComponent<engine::TextLabel3D>();
    label.text = "5";
    label.color = engine::Color::White();
    counter.AddComponent<CounterFlash>().label = &label;
    s.Frames(2);
    EXPECT_EQ(label.color, engine::Color::White());

    for (const char* gain : {"7", "x2", ""}) {  // more soldiers, or no number: no flash
        label.text = gain;
        s.Frames(1);
        EXPECT_EQ(label.color, engine::Color::White()) << gain;
    }
    // 6 is a loss only against the 7 shown before "x2" and the empty text; against the first 5 it
    // would be a gain. Texts without a number must therefore leave the last count in place.
    label.text = "6";
    label.color.a = 0.5f;  // the army is fading out
    s.Frames(1);
    EXPECT_GT(label.color.r, label.color.g + 0.3f);
    EXPECT_FLOAT_EQ(label.color.a, 0.5f);
    s.Frames(30);
    EXPECT_NEAR(label.color.g, 1.0f, 1e-4f);
}

TEST(CounterFlash, FlashesAtMostThreeTimesASecondAndNotAtAllWithLessMotion) {
    for (const bool lessMotion : {false, true}) {
        testsupport::EngineScene s;
        s.context.comfort.reduceMotion = lessMotion;
        engine::GameObject& counter = s.Object("Counter");
        auto& label = counter.AddComponent<engine::TextLabel3D>();
        label.color = engine::Color::White();
        counter.AddComponent<CounterFlash>().label = &label;
        // A soldier lost every 18 frames (0.3 s) for four seconds: faster than three flashes a second.
        int flashes = 0;
        bool white = true;
        for (int frame = 0; frame < 240; ++frame) {
            // Integer division shows 1000 for frames 0 to 17, 999 from frame 18 and 987 at the
            // end: 13 losses, one more than the 12 flashes allowed below.
            label.text = std::to_string(1000 - frame / 18);
            s.Frames(1);
            const bool nowWhite = label.color.g > 0.99f;
            if (white && !nowWhite) ++flashes;
            white = nowWhite;
        }
        EXPECT_LE(flashes, lessMotion ? 0 : 12) << lessMotion;
        if (!lessMotion) {
            EXPECT_GE(flashes, 1);
        }
    }
}

}  // namespace
}  // namespace Quillmarch::content
