/*
 * Turns a high-resolution coverage image into a smaller signed distance image. Coverage is split
 * into inside and outside masks, and each mask gets an exact squared distance map, made by a
 * one-dimensional pass over the columns and then the rows. The two maps are joined into one signed
 * distance, sampled once per output pixel and packed into a byte, where larger means further
 * inside.
 */
#include "engine/render/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// Large but finite, so that subtracting two of them gives 0 and not NaN.
constexpr float kInfinity = 1e20f;

// One pass of the exact squared distance transform (Felzenszwalb and Huttenlocher) over `f`.
void Transform1D(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v, std::vector<float>& z) {
    // Each sample p stands for a parabola (q - p)^2 + f[p], and d is the lowest of them at every
    // q. v lists the parabolas on that lower envelope from left to right; parabola k is lowest
    // between z[k] and z[k + 1]. So f = {kInfinity, 0, kInfinity} gives d = {1, 0, 1}.
    const int n = static_cast<int>(f.size());
    int k = 0;
    v[0] = 0;
    z[0] = -kInfinity;
    z[1] = kInfinity;
    for (int q = 1; q < n; ++q) {
        float s = 0;
        while (true) {
            const int p = v[static_cast<std::size_t>(k)];
            // Where the parabolas of p and q cross: with p = 0, q = 4 and both heights 0, s = 16 /
            // 8 = 2.
            s = ((f[static_cast<std::size_t>(q)] + static_cast<float>(q * q)) -
                 (f[static_cast<std::size_t>(p)] + static_cast<float>(p * p))) /
                static_cast<float>(2 * q - 2 * p);
            // The new parabola already wins where the last one would begin, so the last is nowhere
            // lowest and is dropped. The first has nothing before it, hence k > 0.
            if (s <= z[static_cast<std::size_t>(k)] && k > 0) {
                --k;
                continue;
            }
            break;
        }
        ++k;
        v[static_cast<std::size_t>(k)] = q;
        z[static_cast<std::size_t>(k)] = s;
        z[static_cast<std::size_t>(k + 1)] = kInfinity;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[static_cast<std::size_t>(k + 1)] < static_cast<float>(q)) ++k;
        const int p = v[static_cast<std::size_t>(k)];
        d[static_cast<std::size_t>(q)] = static_cast<float>((q - p) * (q - p)) + f[static_cast<std::size_t>(p)];
    }
}

}  // namespace

std::vector<float> SquaredDistance(const std::vector<bool>& target, int w, int h) {
    std::vector<float> grid(target.size());
    for (std::size_t i = 0; i < target.size(); ++i) grid[i] = target[i] ? 0.0f : kInfinity;
    const int n = std::max(w, h);
    std::vector<float> f(static_cast<std::size_t>(n)), d(static_cast<std::size_t>(n));
    std::vector<int> v(static_cast<std::size_t>(n));
    // One longer than the samples, because the envelope's last parabola also needs a right end.
    std::vector<float> z(static_cast<std::size_t>(n) + 1);
    auto at = [&](int x, int y) -> float& { return grid[static_cast<std::size_t>(y * w + x)]; };
    // Transform1D takes its length from f, so f and d are cut to the column height here and to the
    // row width below.
    f.resize(static_cast<std::size_t>(h));
    d.resize(static_cast<std::size_t>(h));
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[static_cast<std::size_t>(y)] = at(x, y);
        Transform1D(f, d, v, z);
        for (int y = 0; y < h; ++y) at(x, y) = d[static_cast<std::size_t>(y)];
    }
    // Rows start from the column results, which adds the two squares: a target 3 across and 4 down
    // holds 16 after the columns and 9 + 16 = 25 now.
    f.resize(static_cast<std::size_t>(w));
    d.resize(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f[static_cast<std::size_t>(x)] = at(x, y);
        Transform1D(f, d, v, z);
        for (int x = 0; x < w; ++x) at(x, y) = d[static_cast<std::size_t>(x)];
    }
    return grid;
}

DistanceImage MeasureDistanceDown(const std::vector<std::uint8_t>& coverage, int w, int h, int super,
                                  int spreadPixels) {
    std::vector<bool> inside(coverage.size());
    std::vector<bool> outside(coverage.size());
    for (std::size_t k = 0; k < coverage.size(); ++k) {
        inside[k] = coverage[k] >= 128;
        outside[k] = !inside[k];
    }
    const std::vector<float> toInside = SquaredDistance(inside, w, h);
    const std::vector<float> toOutside = SquaredDistance(outside, w, h);
    DistanceImage image;
    // Rounds up, so a partial last cell still gets a pixel: w = 10 and super = 4 give 3.
    image.width = (w + super - 1) / super;
    image.height = (h + super - 1) / super;
    image.pixels.resize(static_cast<std::size_t>(image.width * image.height));
    for (int cy = 0; cy < image.height; ++cy) {
        for (int cx = 0; cx < image.width; ++cx) {
            // Samples the middle of the cell, held inside the image: in that example cx = 2 asks
            // for 10 and gets 9.
            const int hx = std::min(cx * super + super / 2, w - 1);
            const int hy = std::min(cy * super + super / 2, h - 1);
            const std::size_t k = static_cast<std::size_t>(hy * w + hx);
            // Distances run between pixel centres while the edge lies halfway, so neighbours
            // across it get +0.5 and -0.5.
            const float signedHi = inside[k] ? std::sqrt(toOutside[k]) - 0.5f : -(std::sqrt(toInside[k]) - 0.5f);
            // The edge maps to 0.5 and spreadPixels output pixels either way reach 1 or 0. With
            // super = 4 and spreadPixels = 4, a signedHi of 7.5 gives about 0.734, stored as 187.
            const float value = 0.5f + signedHi / static_cast<float>(super) / (2.0f * static_cast<float>(spreadPixels));
            image.pixels[static_cast<std::size_t>(cy * image.width + cx)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
        }
    }
    return image;
}

}  // namespace engine
