/*
 * Tries up to three heights for a line of text beside the board and takes the first that fits,
 * with a clamped fallback.
 */
#include "presentation/HintLayout.h"

#include <algorithm>

namespace Quillmarch {

float HintTextY(float wanted, float height, float gap, const HintSpace& space) {
    const float half = height * 0.5f;
    const auto clearOfBoard = [&](float y) {
        return y + half <= space.boardBottom - gap || y - half >= space.boardTop + gap;
    };
    if (clearOfBoard(wanted)) return wanted;
    const float under = space.boardBottom - gap - half;
    // With the board's bottom at -300, height 60 and gap 20, the centre is -350, and the hand must
    // stay at or below -380.
    if (under - half >= space.pointerTop) return under;
    const float over = space.boardTop + gap + half;
    if (over + half <= space.limitTop) return over;
    return std::max(under, space.limitBottom + half);
}

}  // namespace Quillmarch
