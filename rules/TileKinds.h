#pragma once

#include <cstdint>

#include "tilemap/TileType.h"

namespace Quillmarch::rules {

// What a tile kind does to an army sliding onto it.
enum class SlideStop : std::uint8_t {
    Pass,        // the army slides on over it
    StopOn,      // the army stops on it
    StopBefore,  // the army stops on the tile before it
};

// Everything the rules need to know about one tile kind, in one place.
struct TileKind {
    TileType type;
    const char* name;
    SlideStop stop;
    // An army that stops on it is sent on in the tile's direction (its value, 0 up .. 3 left).
    bool relaunches;
    // The cell's number is clamped to at least 1 when the tile is built (mine damage, blade track).
    bool valueAtLeastOne;
};

// The description of `type`; any value outside the table is built, and behaves, like None.
const TileKind& KindOf(TileType type);

// `type` itself, or None for a value outside the table.
inline TileType Normalised(TileType type) { return KindOf(type).type; }

// A cell's number as the built tile holds it.
inline std::int32_t BuiltValue(TileType type, std::int32_t value) {
    return KindOf(type).valueAtLeastOne && value < 1 ? 1 : value;
}

}  // namespace Quillmarch::rules
