#include "content/looks/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "content/looks/Palette.h"

namespace Quillmarch::content {

namespace {

// Coverage of a rounded box centred at (cx, cy), half sizes (hx, hy), corner r, at (x, y); the
// last pixel's width is smoothed so edges are clean at any size.
float Box(float x, float y, float cx, float cy, float hx, float hy, float r, float pixel) {
    const float qx = std::abs(x - cx) - hx + r;
    const float qy = std::abs(y - cy) - hy + r;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    return std::clamp(0.5f - outside / pixel, 0.0f, 1.0f);
}

float Disc(float x, float y, float cx, float cy, float radius, float pixel) {
    return std::clamp(0.5f - (std::hypot(x - cx, y - cy) - radius) / pixel, 0.0f, 1.0f);
}

// Colours premultiplied by alpha while painting, one layer over the other.
struct Paint {
    float r = 0, g = 0, b = 0, a = 0;
    void Over(engine::Color c, float coverage) {
        const float k = std::clamp(coverage * c.a, 0.0f, 1.0f);
        r = c.r * k + r * (1 - k);
        g = c.g * k + g * (1 - k);
        b = c.b * k + b * (1 - k);
        a = k + a * (1 - k);
    }
};

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

AppIconImage DrawAppIcon(int size, float cornerRadius) {
    AppIconImage image;
    image.size = std::max(size, 1);
    image.rgba.resize(static_cast<std::size_t>(image.size) * static_cast<std::size_t>(image.size) * 4);
    const float pixel = 1.0f / static_cast<float>(image.size);
    const engine::Color sky{0.1f, 0.16f, 0.36f, 1};
    for (int py = 0; py < image.size; ++py) {
        for (int px = 0; px < image.size; ++px) {
            // Unit square, y down.
            const float x = (static_cast<float>(px) + 0.5f) * pixel;
            const float y = (static_cast<float>(py) + 0.5f) * pixel;
            Paint p;
            p.Over(sky, Box(x, y, 0.5f, 0.5f, 0.5f, 0.5f, std::clamp(cornerRadius, 0.0f, 0.5f), pixel));
            p.Over(engine::Color::Lerp(sky, engine::Color::White(), 0.25f),
                   Box(x, y, 0.5f, 0.5f, 0.5f, 0.5f, std::clamp(cornerRadius, 0.0f, 0.5f), pixel) *
                       std::clamp(1.2f - y * 1.6f, 0.0f, 1.0f));
            // A board of three by two tiles inside the middle circle.
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 2; ++j) {
                    const float cx = 0.27f + 0.23f * static_cast<float>(i);
                    const float cy = 0.52f + 0.2f * static_cast<float>(j);
                    p.Over(palette::kShadow, Box(x, y - 0.015f, cx, cy, 0.1f, 0.085f, 0.025f, pixel));
                    p.Over(palette::kTile, Box(x, y, cx, cy, 0.1f, 0.085f, 0.025f, pixel));
                }
            }
            // The blue army on the left, the red one on the right, each a soldier with a head.
            p.Over(palette::kPlayerDark, Disc(x, y, 0.3f, 0.46f, 0.085f, pixel));
            p.Over(palette::kPlayer, Disc(x, y, 0.3f, 0.44f, 0.075f, pixel));
            p.Over(palette::kSkin, Disc(x, y, 0.3f, 0.34f, 0.045f, pixel));
            p.Over(palette::kEnemyDark, Box(x, y, 0.7f, 0.46f, 0.07f, 0.08f, 0.02f, pixel));
            p.Over(palette::kEnemy, Box(x, y, 0.7f, 0.44f, 0.065f, 0.075f, 0.02f, pixel));
            p.Over(palette::kSkin, Disc(x, y, 0.7f, 0.34f, 0.045f, pixel));
            const std::size_t at =
                (static_cast<std::size_t>(py) * static_cast<std::size_t>(image.size) + static_cast<std::size_t>(px)) *
                4;
            const float unmix = p.a > 0 ? 1.0f / p.a : 0.0f;
            image.rgba[at] = Byte(p.r * unmix);
            image.rgba[at + 1] = Byte(p.g * unmix);
            image.rgba[at + 2] = Byte(p.b * unmix);
            image.rgba[at + 3] = Byte(p.a);
        }
    }
    return image;
}

}  // namespace Quillmarch::content
