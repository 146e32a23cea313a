/*
 * Checks where the end screen's banner and main button go for a given board and canvas. The
 * placement gives offsets from the canvas centre, which are turned into rectangles here and tested
 * against the board, the canvas and each other.
 */
#include "presentation/BoardFrame.h"

#include <gtest/gtest.h>

namespace Quillmarch {
namespace {

// The banner's and the button's rectangles on the canvas, from their centres.
struct Placed {
    engine::Rect banner;
    engine::Rect button;
};
Placed Rects(const EndScreenPlaces& p, engine::Vec2 canvas, const EndScreenSizes& s) {
    // Offsets count from the canvas centre with y pointing up, while a rectangle starts at its
    // lower left corner. The banner's point is the centre of its icon, so the caption's height
    // extends the rectangle at the top only.
    const engine::Vec2 c = canvas * 0.5f;
    const float w = s.icon;
    return {
        {c.x + p.banner.x - w * 0.5f, c.y + p.banner.y - s.icon * 0.5f, w, s.icon + s.caption},
        {c.x + p.mainButton.x - s.button.x * 0.5f, c.y + p.mainButton.y - s.button.y * 0.5f, s.button.x, s.button.y}};
}
// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}
bool Inside(const engine::Rect& r, engine::Vec2 canvas) {
    return r.x >= 0 && r.y >= 0 && r.max().x <= canvas.x && r.max().y <= canvas.y;
}

TEST(EndScreenLayout, KeepsClearOfTheBoardAtAnyWindowShape) {
    struct Case {
        const char* what;
        engine::Rect board;
        engine::Vec2 canvas;
        bool beside;
    };
    // The landscape board runs from x 1100 to 2400 of 3500, leaving 1100 free on each side but
    // just 100 above and below, so the pieces go beside it. The first portrait board leaves 640
    // above and below.
    const Case cases[] = {
        {"a wide level in portrait", {60, 640, 960, 640}, {1080, 1920}, false},
        {"a deep level in portrait", {300, 460, 480, 940}, {1080, 1920}, false},
        {"a level in a landscape window", {1100, 100, 1300, 1720}, {3500, 1920}, true},
    };
    const EndScreenSizes sizes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Placed placed = Rects(PlaceEndScreens(c.board, c.canvas, sizes), c.canvas, sizes);
        EXPECT_FALSE(Overlap(placed.banner, c.board));
        EXPECT_FALSE(Overlap(placed.button, c.board));
        EXPECT_TRUE(Inside(placed.banner, c.canvas));
        EXPECT_TRUE(Inside(placed.button, c.canvas));
        if (c.beside) {
            EXPECT_LT(placed.banner.max().x, c.board.x);
            EXPECT_GT(placed.button.x, c.board.max().x);
        } else {
            EXPECT_GT(placed.banner.y, c.board.max().y);
            EXPECT_LT(placed.button.max().y, c.board.y);
            // Under the level label.
            EXPECT_LE(placed.banner.max().y, c.canvas.y - sizes.top + 1e-3f);
        }
    }
}

TEST(EndScreenLayout, WithNoRoomAnywhereItStaysOnTheScreen) {
    const engine::Vec2 canvas{1080, 1920};
    const EndScreenSizes sizes;
    // The board covers the whole canvas, so overlapping it cannot be avoided. What must still hold
    // is that both pieces are visible and apart from each other.
    const Placed placed = Rects(PlaceEndScreens({0, 0, 1080, 1920}, canvas, sizes), canvas, sizes);
    EXPECT_TRUE(Inside(placed.banner, canvas));
    EXPECT_TRUE(Inside(placed.button, canvas));
    EXPECT_FALSE(Overlap(placed.banner, placed.button));
}

}  // namespace
}  // namespace Quillmarch
