#include "rules/TileKinds.h"

#include <array>

namespace Quillmarch::rules {

namespace {

// Indexed by the TileType value.
constexpr std::array<TileKind, 7> kKinds{{
    {TileType::None, "None", SlideStop::Pass, false, false},
    {TileType::Tile, "Tile", SlideStop::Pass, false, false},
    {TileType::Wall, "Wall", SlideStop::StopBefore, false, false},
    {TileType::Booster, "Booster", SlideStop::StopOn, true, false},
    {TileType::Minefield, "Minefield", SlideStop::Pass, false, true},
    {TileType::Sawblade, "Sawblade", SlideStop::Pass, false, true},
    {TileType::Sticky, "Sticky", SlideStop::StopOn, false, false},
}};

}  // namespace

const TileKind& KindOf(TileType type) {
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= static_cast<std::int32_t>(kKinds.size())) return kKinds[0];
    return kKinds[static_cast<std::size_t>(index)];
}

}  // namespace Quillmarch::rules
