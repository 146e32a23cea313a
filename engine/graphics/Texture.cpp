/*
 * Pixels are stored as bytes in row order and exchanged as float colours, so a value written and
 * read back is rounded to the nearest 1/255. The chevron builder measures how far each pixel
 * centre lies inside a slanted stripe and stores that as alpha over white.
 */
#include "engine/graphics/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamping comes first so that out-of-range colours saturate instead of wrapping; 0.5 becomes
// 127.5 and rounds to 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Color Texture::Pixel(int x, int y) const {
    // Coordinates must lie inside the image, as nothing checks them. At width 128, pixel (3, 2)
    // starts at byte (2 * 128 + 3) * 4 = 1036.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    rgba[i] = Byte(c.r);
    rgba[i + 1] = Byte(c.g);
    rgba[i + 2] = Byte(c.b);
    rgba[i + 3] = Byte(c.a);
}

std::shared_ptr<const Texture> ChevronTexture(int count, int size) {
    auto texture = std::make_shared<Texture>();
    texture->width = size;
    texture->height = size;
    texture->rgba.assign(static_cast<std::size_t>(size * size * 4), 0);
    // A whole number of periods fits into v = 0..1, so repeats join without a seam.
    const float period = 1.0f / static_cast<float>(std::max(count, 1));
    const float thickness = period * 0.32f;
    const float slope = 0.55f;  // rise of the arms per unit of u away from the middle
    const float edge = 1.5f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            const float across = std::fabs(u - 0.5f);
            // Distance along v behind the chevron's front edge, within one period.
            float behind = std::fmod(v + across * slope, period);
            if (behind < 0) behind += period;
            const float inBand = std::min(behind, thickness - behind);
            const float inWidth = 0.38f - across;
            const float d = std::min(inBand, inWidth);
            // A pixel on the outline (d = 0) gets alpha 0.5, and one half an edge width inside
            // gets 1.
            const float alpha = std::clamp(d / edge + 0.5f, 0.0f, 1.0f);
            texture->SetPixel(x, y, Color::White().WithAlpha(alpha));
        }
    }
    return texture;
}

}  // namespace engine
