/*
 * Answers questions about tile kinds from one constant table whose rows stand in the order of the
 * TileType values, so that a type serves as its own index. KindOf is the guarded way in, and the
 * notation functions work from the row it returns or search the rows themselves. Nothing here
 * changes after start, so calls need no order.
 */
#include "rules/TileKinds.h"

#include <array>
#include <cstring>

namespace Quillmarch::rules {

namespace {

// Indexed by the TileType value.
constexpr std::array<TileKind, 7> kKinds{{
    {TileType::None, "None", '.', SlideStop::Pass, false, TileNumber::Unused, "", false},
    {TileType::Tile, "Tile", '-', SlideStop::Pass, false, TileNumber::Unused, "", true},
    {TileType::Wall, "Wall", '#', SlideStop::StopBefore, false, TileNumber::Unused, "", true},
    {TileType::Booster, "Booster", '^', SlideStop::StopOn, true, TileNumber::Direction, "booster direction", true},
    {TileType::Minefield, "Minefield", 'M', SlideStop::Pass, false, TileNumber::AtLeastOne, "mine damage", true},
    {TileType::Sawblade, "Sawblade", 'S', SlideStop::Pass, false, TileNumber::AtLeastOne, "blade track", true},
    {TileType::Sticky, "Sticky", '*', SlideStop::StopOn, false, TileNumber::Unused, "", true},
}};

}  // namespace

std::span<const TileKind> AllTileKinds() { return kKinds; }

bool IsTileKind(TileType type) {
    const auto index = static_cast<std::int32_t>(type);
    return index >= 0 && index < static_cast<std::int32_t>(kKinds.size());
}

const TileKind& KindOf(TileType type) {
    // A negative or too large value gets the None row, so callers may pass a type straight from
    // level data.
    if (!IsTileKind(type)) return kKinds[0];
    return kKinds[static_cast<std::size_t>(type)];
}

std::string TileGlyph(TileType type, std::int32_t value) {
    const TileKind& kind = KindOf(type);
    switch (kind.number) {
        case TileNumber::Direction:
            // Direction 1 gives ">"; the range test keeps the index within the four arrows.
            return value >= 0 && value < 4 ? std::string(1, kDirectionArrows[value]) : "?";
        case TileNumber::AtLeastOne:
            // The number is written as given, without BuiltValue's raising: a minefield holding 0
            // reads "M0".
            return kind.glyph + std::to_string(value);
        case TileNumber::Unused:
            break;
    }
    return std::string(1, kind.glyph);
}

std::optional<GlyphKind> KindOfGlyph(char glyph) {
    // strchr also finds the closing null of its string, so '\0' would otherwise pass as a fifth
    // arrow with direction 4.
    if (glyph == '\0') return std::nullopt;
    if (const char* arrow = std::strchr(kDirectionArrows, glyph)) {
        for (const TileKind& kind : kKinds) {
            if (kind.number == TileNumber::Direction) {
                // The distance from the first arrow is the direction: 'v' lies two characters in
                // and gives 2.
                return GlyphKind{kind.type, static_cast<std::int32_t>(arrow - kDirectionArrows)};
            }
        }
    }
    for (const TileKind& kind : kKinds) {
        if (kind.glyph == glyph) return GlyphKind{kind.type, 0};
    }
    return std::nullopt;
}

std::optional<std::string> NumberProblem(TileType type, std::int32_t value) {
    const TileKind& kind = KindOf(type);
    // A count below 1 is no problem here, since BuiltValue raises it.
    if (kind.number == TileNumber::Direction && (value < 0 || value > 3)) {
        return std::string(kind.numberName) + " " + std::to_string(value) + " is outside 0..3";
    }
    return std::nullopt;
}

}  // namespace Quillmarch::rules
