#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A one-channel picture of a signed distance: 0.5 on an edge, more inside, less outside.
struct DistanceImage {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

// Squared distance from every pixel of a `w` by `h` grid to the nearest pixel where `target` holds.
std::vector<float> SquaredDistance(const std::vector<bool>& target, int w, int h);

// `coverage` (w by h, 128 and up is inside) was drawn `super` times larger than wanted: measures
// it down to a distance image that reaches `spreadPixels` of its own pixels past every edge.
DistanceImage MeasureDistanceDown(const std::vector<std::uint8_t>& coverage, int w, int h, int super, int spreadPixels);

}  // namespace engine
