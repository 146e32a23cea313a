#include "content/looks/AppIcon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>

#include "content/looks/Palette.h"
#include "engine/math/Vec2.h"

namespace Quillmarch::content {

namespace {

using engine::Color;
using engine::Vec2;

// Signed distances in icon units (the square is 0..1, y down): negative inside.
float RoundedBox(Vec2 p, Vec2 centre, float half, float radius) {
    const float qx = std::abs(p.x - centre.x) - half + radius;
    const float qy = std::abs(p.y - centre.y) - half + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Disc(Vec2 p, Vec2 centre, float radius) { return std::hypot(p.x - centre.x, p.y - centre.y) - radius; }

float Stroke(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 ab = b - a;
    const Vec2 ap = p - a;
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    return Disc(p, a + ab * t, radius);
}

Color Over(Color top, Color under) {
    const float a = top.a + under.a * (1 - top.a);
    if (a <= 0) return Color::Clear();
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

struct Layer {
    std::function<float(Vec2)> distance;
    std::function<Color(Vec2)> paint;
};

constexpr float kBoardHalf = 0.29f;
constexpr float kCell = 2 * kBoardHalf / 3;
constexpr Vec2 kBoardCentre{0.5f, 0.5f};

Vec2 CellCentre(int column, int row) {
    return {kBoardCentre.x - kBoardHalf + kCell * (static_cast<float>(column) + 0.5f),
            kBoardCentre.y - kBoardHalf + kCell * (static_cast<float>(row) + 0.5f)};
}

// One army: soldiers with a dark rim around a light body, in a small cluster on a cell.
void AddArmy(std::vector<Layer>& layers, Vec2 cell, std::span<const Vec2> offsets, Color body, Color rim) {
    for (const Vec2 offset : offsets) {
        const Vec2 c = cell + offset * kCell;
        layers.push_back({[c](Vec2 p) { return Disc(p, c, 0.047f); }, [rim](Vec2) { return rim; }});
        layers.push_back({[c](Vec2 p) { return Disc(p, c, 0.034f); }, [body](Vec2) { return body; }});
    }
}

std::vector<Layer> IconLayers(float cornerRadius) {
    namespace pal = palette;
    std::vector<Layer> layers;
    layers.push_back({[cornerRadius](Vec2 p) {
                          return RoundedBox(p, {0.5f, 0.5f}, 0.5f, cornerRadius);
                      },
                      [](Vec2 p) { return Color::Lerp(pal::kPlayer, pal::kPlayerDark, p.y); }});
    layers.push_back({[](Vec2 p) {
                          return RoundedBox(p, kBoardCentre + Vec2{0, 0.025f}, kBoardHalf, 0.07f);
                      },
                      [](Vec2) { return pal::kShadow.WithAlpha(0.45f); }});
    layers.push_back({[](Vec2 p) { return RoundedBox(p, kBoardCentre, kBoardHalf, 0.07f); },
                      [](Vec2 p) {
                          const int column = static_cast<int>((p.x - kBoardCentre.x + kBoardHalf) / kCell);
                          const int row = static_cast<int>((p.y - kBoardCentre.y + kBoardHalf) / kCell);
                          const float shade = (column + row) % 2 == 0 ? 1.0f : 0.9f;
                          return Color{pal::kTile.r * shade, pal::kTile.g * shade, pal::kTile.b * shade, 1};
                      }});
    // The swipe: a chevron in the middle cell pointing from the blue army at the red one.
    const Vec2 mid = CellCentre(1, 1);
    for (const Vec2 end : {Vec2{-0.05f, -0.075f}, Vec2{-0.05f, 0.075f}}) {
        layers.push_back({[mid, end](Vec2 p) {
                              return Stroke(p, mid + Vec2{0.045f, 0}, mid + end, 0.026f);
                          },
                          [](Vec2) { return pal::kFlash; }});
    }
    static constexpr std::array<Vec2, 3> kThree{Vec2{-0.16f, -0.17f}, Vec2{0.2f, -0.04f}, Vec2{-0.08f, 0.22f}};
    static constexpr std::array<Vec2, 2> kTwo{Vec2{0.14f, -0.18f}, Vec2{-0.14f, 0.18f}};
    AddArmy(layers, CellCentre(0, 1), kThree, pal::kPlayer, pal::kPlayerDark);
    AddArmy(layers, CellCentre(2, 1), kTwo, pal::kEnemy, pal::kEnemyDark);
    return layers;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

AppIconImage DrawAppIcon(int size, float cornerRadius) {
    size = std::max(size, 1);
    const std::vector<Layer> layers = IconLayers(std::clamp(cornerRadius, 0.0f, 0.5f));
    // Each pixel is the mean of a 4 × 4 grid of samples, which smooths every edge.
    constexpr int kSamples = 4;
    AppIconImage image{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    const float step = 1.0f / static_cast<float>(size * kSamples);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Vec2 p{(static_cast<float>(x * kSamples + sx) + 0.5f) * step,
                                 (static_cast<float>(y * kSamples + sy) + 0.5f) * step};
                    Color c = Color::Clear();
                    for (const Layer& layer : layers) {
                        if (layer.distance(p) <= 0) c = Over(layer.paint(p), c);
                    }
                    // Averaged with premultiplied colour, so clear samples do not darken an edge.
                    sum[0] += c.r * c.a;
                    sum[1] += c.g * c.a;
                    sum[2] += c.b * c.a;
                    sum[3] += c.a;
                }
            }
            const float alpha = sum[3] / (kSamples * kSamples);
            const float unpremultiply = sum[3] > 0 ? 1.0f / sum[3] : 0.0f;
            std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            out[0] = Byte(sum[0] * unpremultiply);
            out[1] = Byte(sum[1] * unpremultiply);
            out[2] = Byte(sum[2] * unpremultiply);
            out[3] = Byte(alpha);
        }
    }
    return image;
}

}  // namespace Quillmarch::content
