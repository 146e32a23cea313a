/*
 * Drives a counter label by hand, one text after another, and reads its colour after the frames
 * that follow, to tell a loss from the changes that must not flash.
 */
#include "content/looks/CounterFlash.h"

#include <gtest/gtest.h>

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
    // 6 is above the starting 5 but below 7, so the loss is measured from the last number shown,
    // across the two texts without one.
    label.text = "6";
    label.color.a = 0.5f;  // the army is fading out
    s.Frames(1);
    EXPECT_GT(label.color.r, label.color.g + 0.3f);
    EXPECT_FLOAT_EQ(label.color.a, 0.5f);
    s.Frames(30);
    EXPECT_NEAR(label.color.g, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace Quillmarch::content
