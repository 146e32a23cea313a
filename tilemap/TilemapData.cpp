/*
 * Keeps the cells of a level grid and the extents worked out from them. EnsureInitialized fills a
 * new record once; UpdateTile then replaces single cells and recounts the extents, from which
 * GetOffset gives the centre of the level. Cells are found by their own x and y, so their order in
 * the list does not matter to a lookup.
 */
#include "tilemap/TilemapData.h"

#include <algorithm>

namespace Quillmarch {

void TilemapData::EnsureInitialized() {
    if (hasBeenInitialized) return;
    Init();
    hasBeenInitialized = true;
}

void TilemapData::Init() {
    // Drops whatever cells were there, which is why EnsureInitialized checks the flag first.
    tiles.clear();
    tiles.reserve(MAX_WIDTH * MAX_HEIGHT);
    for (std::int32_t x = 0; x < MAX_WIDTH; ++x) {
        for (std::int32_t y = 0; y < MAX_HEIGHT; ++y) tiles.emplace_back(x, y, TileType::None);
    }
    SetTilemapDirty();
}

TileData TilemapData::GetTile(std::int32_t x, std::int32_t y, bool withOffset) const {
    if (withOffset) {
        x += offsetX;
        y += offsetY;
    }
    const auto it = std::find_if(tiles.begin(), tiles.end(), [&](const TileData& t) { return t.x == x && t.y == y; });
    // The fallback has type None, so Occupied counts a missing cell as empty.
    return it == tiles.end() ? TileData{} : *it;
}

bool TilemapData::UpdateTile(std::int32_t x, std::int32_t y, TileTypeData tileTypeData, TileObjectData tileObjectData) {
    if (x < 0 || x >= MAX_WIDTH || y < 0 || y >= MAX_HEIGHT) return false;
    const TileData cell(x, y, tileTypeData, tileObjectData);
    const auto it = std::find_if(tiles.begin(), tiles.end(), [&](const TileData& t) { return t.x == x && t.y == y; });
    // A record stored without this cell gets it, rather than losing the edit.
    if (it == tiles.end()) {
        tiles.push_back(cell);
    } else {
        *it = cell;
    }
    SetXOffset();
    SetYOffset();
    SetTilemapDirty();
    return true;
}

bool TilemapData::Occupied(std::int32_t x, std::int32_t y) const {
    return GetTile(x, y, false).tileTypeData.tileType != TileType::None;
}

// On a tie the first row that reaches the widest count sets offsetX.
void TilemapData::SetXOffset() {
    realWidth = 0;
    for (std::int32_t y = 0; y < MAX_HEIGHT; ++y) {
        std::int32_t count = 0;
        std::int32_t first = MAX_WIDTH;
        for (std::int32_t x = 0; x < MAX_WIDTH; ++x) {
            if (!Occupied(x, y)) continue;
            ++count;
            first = std::min(first, x);
        }
        // Strictly greater, so empty rows never get here and `first` is a real column when stored.
        if (count > realWidth) {
            realWidth = count;
            offsetX = first;
        }
    }
}

// Compared against the stored count minus 1, so on a tie the last column sets offsetY.
void TilemapData::SetYOffset() {
    realHeight = 0;
    for (std::int32_t x = 0; x < MAX_WIDTH; ++x) {
        std::int32_t count = 0;
        std::int32_t first = MAX_HEIGHT;
        for (std::int32_t y = 0; y < MAX_HEIGHT; ++y) {
            if (!Occupied(x, y)) continue;
            ++count;
            first = std::min(first, y);
        }
        if (realHeight < count) {
            realHeight = count - 1;
            offsetY = first;
        }
    }
}

// With columns 2 to 7 filled, realWidth 6 and offsetX 2 give 5. With rows 1 to 8 filled,
// realHeight 7 and offsetY 1 give 4.5.
std::array<float, 2> TilemapData::GetOffset() const {
    return {static_cast<float>(realWidth) * 0.5f + static_cast<float>(offsetX),
            static_cast<float>(realHeight) * 0.5f + static_cast<float>(offsetY)};
}

}  // namespace Quillmarch
