#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"

namespace Quillmarch::content::palette {

// The game's colours, in one place so that the pieces belong together.
inline constexpr engine::Color kPlayer{0.16f, 0.48f, 1.0f, 1};
inline constexpr engine::Color kPlayerDark{0.08f, 0.26f, 0.72f, 1};
inline constexpr engine::Color kEnemy{0.95f, 0.24f, 0.26f, 1};
inline constexpr engine::Color kEnemyDark{0.62f, 0.1f, 0.14f, 1};
inline constexpr engine::Color kUnassigned{0.66f, 0.68f, 0.72f, 1};
inline constexpr engine::Color kUnassignedDark{0.45f, 0.47f, 0.52f, 1};
inline constexpr engine::Color kSkin{1.0f, 0.8f, 0.64f, 1};
inline constexpr engine::Color kGun{0.2f, 0.21f, 0.25f, 1};

inline constexpr engine::Color kTile{0.97f, 0.95f, 0.9f, 1};
// Special tiles are deep enough to stand out on the floor and on every ground colour.
inline constexpr engine::Color kWall{0.3f, 0.35f, 0.5f, 1};
inline constexpr engine::Color kBooster{0.02f, 0.36f, 0.68f, 1};
inline constexpr engine::Color kSticky{0.46f, 0.2f, 0.74f, 1};
inline constexpr engine::Color kMine{0.26f, 0.28f, 0.33f, 1};
inline constexpr engine::Color kMineLight{1.0f, 0.12f, 0.08f, 1};
inline constexpr engine::Color kSteel{0.84f, 0.87f, 0.92f, 1};
// Moving obstacles: charcoal with a hazard amber, neither side's colour.
inline constexpr engine::Color kObstacle{0.18f, 0.19f, 0.22f, 1};
inline constexpr engine::Color kHazard{1.0f, 0.72f, 0.08f, 1};
// Blade tracks and scorch marks on the floor.
inline constexpr engine::Color kTrack{0.22f, 0.2f, 0.24f, 0.55f};
inline constexpr engine::Color kScorch{0.1f, 0.08f, 0.08f, 0.7f};
inline constexpr engine::Color kShadow{0.05f, 0.08f, 0.2f, 0.28f};

inline constexpr engine::Color kCounterText{1, 1, 1, 1};
inline constexpr engine::Color kCounterOutline{0.1f, 0.13f, 0.25f, 1};
inline constexpr engine::Color kFlash{1.0f, 0.86f, 0.35f, 1};

// WCAG's contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
inline float RelativeLuminance(engine::Color c) {
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
inline float ContrastRatio(engine::Color a, engine::Color b) {
    const float la = RelativeLuminance(a);
    const float lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace Quillmarch::content::palette
