#pragma once

#include "tilemap/TilemapBase.h"

namespace Quillmarch {

// A 10 x 10 level record whose cells are listed column by column.
class TilemapData final : public TilemapBase {
public:
    static constexpr std::int32_t MAX_WIDTH = 10;
    static constexpr std::int32_t MAX_HEIGHT = 10;

    // Gives a record that was never initialised its 100 empty cells; called when it is loaded.
    void EnsureInitialized();

    void SetTilemapDirty() override { _dirty = true; }
    bool IsDirty() const { return _dirty; }
    void ClearDirty() { _dirty = false; }

    // Authoring: recomputes offsetX, offsetY, realWidth and realHeight from the cells, as UpdateTile does.
    void UpdateExtents() {
        SetXOffset();
        SetYOffset();
    }

    bool UpdateTile(std::int32_t x, std::int32_t y, TileTypeData tileTypeData, TileObjectData tileObjectData) override;
    TileData GetTile(std::int32_t x, std::int32_t y, bool withOffset) const override;
    std::int32_t GetWidth() const override { return MAX_WIDTH; }
    std::int32_t GetHeight() const override { return MAX_HEIGHT; }
    std::int32_t GetRealWidth() const override { return realWidth; }
    std::array<float, 2> GetOffset() const override;

private:
    void Init();
    void SetXOffset();
    void SetYOffset();
    bool Occupied(std::int32_t x, std::int32_t y) const;

    bool _dirty = false;
};

}  // namespace Quillmarch
