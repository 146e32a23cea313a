#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tilemap/TileData.h"

namespace Quillmarch {

// A moving obstacle of a level: it starts on cell (fromX, fromY), slides to (toX, toY) and back.
struct ObstacleData {
    std::int32_t fromX = 0;
    std::int32_t fromY = 0;
    std::int32_t toX = 0;
    std::int32_t toY = 0;
    friend bool operator==(const ObstacleData&, const ObstacleData&) = default;
};

// A level record: authored content that the game only reads. TilemapData is the only kind.
class TilemapBase {
public:
    virtual ~TilemapBase() = default;

    std::int32_t id = 0;
    // Column of the first occupied cell of the widest row.
    std::int32_t offsetX = 0;
    // Row of the first occupied cell of the tallest column.
    std::int32_t offsetY = 0;
    // Occupied cells in the widest row.
    std::int32_t realWidth = 0;
    // One less than the occupied cells in the tallest column.
    std::int32_t realHeight = 0;
    bool hasBeenInitialized = false;
    // Level selection skips inactive levels.
    bool isActive = true;
    std::vector<TileData> tiles;
    // Optional; most levels have none.
    std::vector<ObstacleData> obstacles;
    // Optional: the number of moves of the shortest winning sequence, as the level solver found it.
    std::optional<std::int32_t> par;
    // Optional: the chapter the level belongs to, by name, as the level select groups levels.
    std::string chapter;
    // Optional: one line naming what the level brings in that is new, shown over its board when
    // a player first meets it.
    std::string caption;

    std::int32_t ID() const { return id; }
    void SetID(std::int32_t value) { id = value; }
    bool IsActive() const { return isActive; }
    void SetIsActive(bool value) { isActive = value; }

    // Marks the record as changed, so that the authoring tools save it.
    virtual void SetTilemapDirty() = 0;
    // Authoring: replaces the cell's contents and recomputes the extents. False, with nothing
    // changed, for a cell outside the grid.
    virtual bool UpdateTile(std::int32_t x, std::int32_t y, TileTypeData tileTypeData,
                            TileObjectData tileObjectData) = 0;
    // A copy of the cell, or an all-zero cell when there is none.
    virtual TileData GetTile(std::int32_t x, std::int32_t y, bool withOffset) const = 0;
    virtual std::int32_t GetWidth() const = 0;
    virtual std::int32_t GetHeight() const = 0;
    virtual std::int32_t GetRealWidth() const = 0;
    // The centre of the occupied part in grid units: [realWidth / 2 + offsetX, realHeight / 2 + offsetY].
    virtual std::array<float, 2> GetOffset() const = 0;
};

}  // namespace Quillmarch
