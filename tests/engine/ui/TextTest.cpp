#include "engine/ui/Text.h"

#include <gtest/gtest.h>

TEST(Text, OnlyTextsThatFollowTheTextSizeGrowAndAFittedOneStillFits) {
    struct Case {
        bool follows, autoSize;
        engine::Vec2 box;
        float drawn;
    };
    const Case cases[] = {
        {false, false, {600, 126}, 76},    // a label of its own size
        {true, false, {600, 126}, 98.8f},  // the level label, larger
        {true, true, {1000, 200}, 98.8f},  // a caption with room to grow
        {true, true, {1000, 90}, 90},      // and one that keeps to its box
    };
    for (const Case& c : cases) {
        engine::Text text;
        text.text = "Level 12";
        text.fontSize = 76;
        text.followsTextScale = c.follows;
        text.autoSize = c.autoSize;
        EXPECT_NEAR(text.FittedFontSize(c.box, 1.3f), c.drawn, 1e-3f) << c.follows << c.autoSize << c.box.y;
    }
}
