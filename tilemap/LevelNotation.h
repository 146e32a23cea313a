#pragma once

#include <string>
#include <string_view>

#include "tilemap/TilemapData.h"

namespace Quillmarch {

// A text picture of a level: one line per row from the top, one token per cell from the left,
// tokens separated by spaces. A token is a tile and then, optionally, the object standing on
// it; a token that starts with the object stands on plain ground. Text after ';' is a comment.
inline constexpr const char* NOTATION_LEGEND =
    "tiles:   .  empty      -  ground     #  wall       *  sticky\n"
    "         ^ > v <  booster pushing up, right, down, left\n"
    "         M<n>  minefield killing n soldiers (M alone: 1)\n"
    "         S<n>  sawblade end of track n (S alone: 1); two ends of one track carry the blade\n"
    "objects: P<n>  player army of n    E<n>  enemy army of n    A<n>  power-up adding n\n"
    "         written after the tile (*P3, >E2, M2A4); alone (P3) they stand on ground\n"
    "a line 'obstacle X,Y X,Y': a moving obstacle sliding from the first cell to the second and back\n";

// The token of one cell.
std::string CellToken(const TileTypeData& tile, const TileObjectData& object);
// Reads one token; false with the reason in `problem`.
bool ParseCellToken(std::string_view token, TileTypeData& tile, TileObjectData& object, std::string& problem);

// The grid of a record, rows ending in a comment with their number, under a comment line of
// column numbers, and then an "obstacle" line for each moving obstacle.
std::string DrawLevelGrid(const TilemapData& level);
// Fills an initialised record from a picture through UpdateTile, so that its extents follow
// the cells; "obstacle" lines add moving obstacles. At most 10 rows of at most 10 tokens; cells left out stay empty.
// False with "line <n>, cell <k>: <what is wrong>" in `problem`.
bool ReadLevelGrid(std::string_view text, TilemapData& level, std::string& problem);

}  // namespace Quillmarch
