#pragma once

#include <cstdint>
#include <vector>

namespace Quillmarch::content {

// The game's icon as RGBA pixels, 8 bits a channel, rows from the top down, straight alpha.
struct AppIconImage {
    int size = 0;
    std::vector<std::uint8_t> rgba;
};

// Draws the icon at `size` × `size` pixels (at least 1): a blue army facing a red one across a
// small board, on the game's navy. `cornerRadius` is a fraction of the size: 0 fills the whole
// square; everything that matters keeps inside the middle circle of 80% of the size.
AppIconImage DrawAppIcon(int size, float cornerRadius = 0.0f);

}  // namespace Quillmarch::content
