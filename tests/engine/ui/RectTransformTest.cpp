#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiTestScene.h"

using engine::Rect;
using engine::Vec2;

namespace {

// Compares side by side, so a failure names the side that is off. It reports a line in this
// helper, which is why looping callers add a trace with the case name.
void ExpectRect(const Rect& r, Rect expected) {
    EXPECT_NEAR(r.x, expected.x, 1e-3f);
    EXPECT_NEAR(r.y, expected.y, 1e-3f);
    EXPECT_NEAR(r.width, expected.width, 1e-3f);
    EXPECT_NEAR(r.height, expected.height, 1e-3f);
}

}  // namespace

TEST(Canvas, KeepsTheWholeReferenceAreaVisibleAtAnyWindowShape) {
    struct Case {
        int width, height;
        float scale;
        Vec2 size;
    };
    // The scale is the smaller of width / 1080 and height / 1920, and the size is the window
    // divided by it. For 1000 x 960 the ratios are 0.93 and 0.5, so 0.5 wins and the canvas is
    // 1000 / 0.5 = 2000 wide.
    const Case cases[] = {
        {1080, 1920, 1.0f, {1080, 1920}},
        {540, 960, 0.5f, {1080, 1920}},
        {1000, 960, 0.5f, {2000, 1920}},  // wide window: height decides, extra width
        {540, 2000, 0.5f, {1080, 4000}},  // tall window: width decides
    };
    for (const Case& c : cases) {
        testsupport::UiTestScene ui;
        ui.context.screen.width = c.width;
        ui.context.screen.height = c.height;
        EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), c.scale) << c.width << "x" << c.height;
        EXPECT_NEAR(ui.canvas->size().x, c.size.x, 1e-2f);
        EXPECT_NEAR(ui.canvas->size().y, c.size.y, 1e-2f);
    }
}

TEST(Canvas, KeepsTheSmallestTargetAtFortyEightDpInEitherOrientation) {
    // A 390 x 844 dp phone at 3 pixels per dp, upright and on its side, and a desktop window.
    struct Case {
        int width, height;
        float pixelsPerDp;
        float targetDp;  // 126 canvas units on the screen
    };
    const Case cases[] = {
        {1170, 2532, 3, 48},   // the fitted scale would give 45.5 dp
        {2532, 1170, 3, 48},   // and 25.6 dp on its side
        {1080, 1920, 1, 126},  // a roomy screen keeps the fitted scale
        {540, 960, 0, 63},     // density unknown: fitted
    };
    for (const Case& c : cases) {
        testsupport::UiTestScene ui;
        ui.canvas->minTouchUnits = 126;
        ui.context.screen.width = c.width;
        ui.context.screen.height = c.height;
        ui.context.screen.pixelsPerDp = c.pixelsPerDp;
        const float dp = c.pixelsPerDp > 0 ? c.pixelsPerDp : 1;
        EXPECT_NEAR(126 * ui.canvas->scaleFactor() / dp, c.targetDp, 0.01f) << c.width << "x" << c.height;
    }
}

TEST(RectTransform, PlacesElementsByAnchorPivotAndPosition) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect canvasRect;
    };
    // The size is the anchor span times the canvas plus sizeDelta; the lower left is the anchor
    // point plus the position minus pivot times size. At the top right corner, x is 1080 - 100 -
    // 50 = 930. Stretched, the width is 1080 - 40 = 1040. A size that would be negative becomes 0,
    // as in the last case, but a rectangle may lie wholly outside the canvas, as at x = 1130.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"top right corner, inset", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {100, 100}, {930, 1770, 100, 100}},
        {"slid off to the right", {1, 1}, {1, 1}, {0.5f, 0.5f}, {100, -100}, {100, 100}, {1130, 1770, 100, 100}},
        {"pivot at lower left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {10, 20, 50, 60}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 80}, {0, 100, 1080, 80}},
        {"inset beyond its size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-60, 20}, {540, 950, 0, 20}},
    };
    for (const Case& c : cases) {
        testsupport::UiTestScene ui;
        engine::RectTransform& rt = ui.Element(c.what, {}, c.position, c.sizeDelta);
        // Replaces the point anchor that Element set; the position and size given to it stay as
        // they are.
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        SCOPED_TRACE(c.what);
        ExpectRect(rt.canvasRect(), c.canvasRect);
        const Rect s = rt.screenRect();  // the 540 x 960 screen is half the reference
        ExpectRect(s, {c.canvasRect.x / 2, c.canvasRect.y / 2, c.canvasRect.width / 2, c.canvasRect.height / 2});
    }
}

TEST(RectTransform, ChildrenFollowTheirParentsPivotAndScale) {
    testsupport::UiTestScene ui;
    engine::RectTransform& panel = ui.Element("Panel", {0.5f, 0.5f}, {100, 0}, {400, 200});
    panel.pivot = {0, 0};
    engine::RectTransform& child = ui.Element("Child", {1, 1}, {-10, -10}, {20, 20}, &panel.gameObject());
    // The panel's lower left is the canvas centre moved by 100.
    ExpectRect(panel.canvasRect(), {640, 960, 400, 200});
    // The panel's upper right corner is (1040, 1160). The offset of -10 and half the child's size
    // of 20 take off another 20 each way.
    ExpectRect(child.canvasRect(), {1020, 1140, 20, 20});

    // Scaling the panel about its pivot scales and moves its children with it.
    panel.transform().setLocalScale({2, 2, 1});
    ExpectRect(panel.canvasRect(), {640, 960, 800, 400});
    // The child's corner lay (380, 180) from the panel's pivot. Doubled that is (760, 360), which
    // added to (640, 960) gives (1400, 1320).
    ExpectRect(child.canvasRect(), {1400, 1320, 40, 40});
}

TEST(RectTransform, NegativeScaleMirrorsAboutThePivotWithoutMovingIt) {
    testsupport::UiTestScene ui;
    engine::RectTransform& hand = ui.Element("Hand", {0.5f, 0.5f}, {0, 0}, {200, 100});
    hand.pivot = {0.5f, 0};
    hand.transform().setLocalScale({1, -1, 1});
    EXPECT_TRUE(hand.mirroredY());
    EXPECT_FALSE(hand.mirroredX());
    // Flipped downward from the pivot at the canvas centre.
    ExpectRect(hand.canvasRect(), {440, 860, 200, 100});
}
