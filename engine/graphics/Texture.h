#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// An RGBA image made in code, sampled with repeat so that offsets scroll it. The renderer
// uploads it once per texture object; make a new one rather than changing pixels in place.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from v = 0 upward, four bytes a pixel

    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
};

// White chevrons pointing toward +v on a clear ground, `count` of them along v per repeat:
// the booster's running arrows (scroll the material's offset to make them run).
std::shared_ptr<const Texture> ChevronTexture(int count = 2, int size = 128);

}  // namespace engine
