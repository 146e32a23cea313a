#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "tilemap/TileType.h"

namespace Quillmarch::rules {

// What a tile kind does to an army sliding onto it.
enum class SlideStop : std::uint8_t {
    Pass,        // the army slides on over it
    StopOn,      // the army stops on it
    StopBefore,  // the army stops on the tile before it
};

// What the number of a cell of this kind means.
enum class TileNumber : std::uint8_t {
    Unused,
    Direction,  // 0 up, 1 right, 2 down, 3 left
    AtLeastOne  // a count that the built tile raises to at least 1 (mine damage, blade track)
};

// Everything the game knows about one tile kind, in one place: how it stops, blocks or
// relaunches an army, how the grid notation writes it, and what `levels check` asks of it.
// Its look is the template of the same name in content/templates.
struct TileKind {
    TileType type;
    const char* name;
    // Its token in the grid notation; a Direction kind writes its direction's arrow instead, a
    // counted one its glyph followed by the number.
    char glyph;
    SlideStop stop;
    // An army that stops on it is sent on in the tile's direction.
    bool relaunches;
    TileNumber number;
    // What `levels check` calls the number in a message ("booster direction").
    const char* numberName;
    // A player army may start on it (an empty cell has nothing to stand on).
    bool holdsArmy;
};

// Every kind, indexed by its TileType value.
std::span<const TileKind> AllTileKinds();

// The description of `type`; any value outside the table is built, and behaves, like None.
const TileKind& KindOf(TileType type);

// Whether `type` is one of the kinds.
bool IsTileKind(TileType type);

// `type` itself, or None for a value outside the table.
inline TileType Normalised(TileType type) { return KindOf(type).type; }

// A cell's number as the built tile holds it.
inline std::int32_t BuiltValue(TileType type, std::int32_t value) {
    return KindOf(type).number == TileNumber::AtLeastOne && value < 1 ? 1 : value;
}

// The arrows of the four directions, in direction order.
inline constexpr const char* kDirectionArrows = "^>v<";

// The tile part of a cell's notation token ("?" for a direction outside 0..3).
std::string TileGlyph(TileType type, std::int32_t value);

// The kind a token's first character names, with the direction an arrow gives; none for a
// character that names no tile.
struct GlyphKind {
    TileType type;
    std::int32_t direction = 0;
};
std::optional<GlyphKind> KindOfGlyph(char glyph);

// What is wrong with a cell's number for its kind ("booster direction 5 is outside 0..3"), or
// none when it is sound.
std::optional<std::string> NumberProblem(TileType type, std::int32_t value);

}  // namespace Quillmarch::rules
