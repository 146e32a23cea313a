#pragma once

#include <cstdint>

#include "tilemap/TileType.h"

namespace Quillmarch {

// The tile kind of a level cell and its number (booster direction, mine damage, blade track).
struct TileTypeData {
    TileType tileType = TileType::None;
    std::int32_t tileValue = 0;

    TileTypeData() = default;
    // Authoring: a new minefield always starts with damage 1.
    TileTypeData(TileType type, std::int32_t val) : tileType(type), tileValue(type == TileType::Minefield ? 1 : val) {}
    friend bool operator==(const TileTypeData&, const TileTypeData&) = default;
};

// What stands on a level cell at the start, and its soldier count.
struct TileObjectData {
    TileObjectType objectType = TileObjectType::None;
    std::int32_t objectValue = 0;

    TileObjectData() = default;
    TileObjectData(TileObjectType type, std::int32_t val) : objectType(type), objectValue(val) {}
    friend bool operator==(const TileObjectData&, const TileObjectData&) = default;
};

// One cell of a level record: column x from the left, row y from the top.
struct TileData {
    std::int32_t x = 0;
    std::int32_t y = 0;
    TileTypeData tileTypeData;
    TileObjectData tileObjectData;

    TileData() = default;
    TileData(std::int32_t x_, std::int32_t y_, TileType tileType)
        : x(x_), y(y_), tileTypeData(tileType, tileType == TileType::Minefield ? 1 : 0) {}
    TileData(std::int32_t x_, std::int32_t y_, TileTypeData type, TileObjectData object)
        : x(x_), y(y_), tileTypeData(type), tileObjectData(object) {}
    friend bool operator==(const TileData&, const TileData&) = default;
};

}  // namespace Quillmarch
