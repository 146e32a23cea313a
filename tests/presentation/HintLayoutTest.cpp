/*
 * Checks where HintTextY puts a line of hint text, given the board's edges and the screen limits,
 * over a table of layouts.
 */
#include "presentation/HintLayout.h"

#include <gtest/gtest.h>

namespace Quillmarch {
namespace {

TEST(HintLayout, TheLineMovesOffTheBoardWhereverThereIsRoom) {
    // A line 100 high with a gap of 20, on a screen from -960 to 780 (under the level label).
    struct Case {
        const char* what;
        float wanted;
        HintSpace space;
        float expected;
    };
    // Positions are the line's centre, so half its height, 50, and the gap count: a board from
    // -400 to 400 gives -400 - 20 - 50 = -470 under it, and 400 + 20 + 50 = 470 over it.
    const Case cases[] = {
        {"well under the board stays", -560, {-300, 300, -620, 780, -960}, -560},
        {"over the board stays", 500, {-300, 300, -620, 780, -960}, 500},
        {"touching the gap is clear", -390, {-300, 300, -620, 780, -960}, -390},
        {"covering the board goes just under it", -420, {-400, 400, -700, 780, -960}, -470},
        {"no room above the hand goes over the board", -420, {-450, 400, -480, 780, -960}, 470},
        {"a board filling the screen puts the line just under it", -420, {-800, 700, -480, 780, -960}, -870},
        {"under a board reaching the bottom the line stays on the screen", -560, {-960, 740, -620, 780, -960}, -910},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(HintTextY(c.wanted, 100, 20, c.space), c.expected);
    }
}

}  // namespace
}  // namespace Quillmarch
