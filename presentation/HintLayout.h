#pragma once

namespace Quillmarch {

// Vertical extents in canvas units, measured up from the canvas centre.
struct HintSpace {
    float boardBottom = 0;
    float boardTop = 0;
    // The top of the hand's path: the hint's line should stay above it.
    float pointerTop = 0;
    // The highest the line may reach, under the level label.
    float limitTop = 0;
    // The lowest the line may reach: the bottom of the screen.
    float limitBottom = 0;
};

// Where the centre of the hint's line of `height` goes: at `wanted` unless that covers the
// board, then just under the board while it stays clear of the hand, else just over the board,
// and if neither fits, as low as the screen allows. `gap` is kept between the line and the board.
float HintTextY(float wanted, float height, float gap, const HintSpace& space);

}  // namespace Quillmarch
