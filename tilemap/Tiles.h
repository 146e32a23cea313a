#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/math/Vec2.h"
#include "tilemap/TileBase.h"

namespace Quillmarch {

// Plain ground that armies cross.
class DefaultTile final : public TileBase {
public:
    DefaultTile(std::int32_t x, std::int32_t y, engine::Vec3 position, TileType type)
        : TileBase(TileType::Tile, x, y, position, type) {}
};

// A cell where the level holds nothing: no scene object, and movement passes over it.
class EmptyTile final : public TileBase {
public:
    EmptyTile(std::int32_t x, std::int32_t y, engine::Vec3 position, TileType type)
        : TileBase(TileType::None, x, y, position, type) {}
};

// Blocks movement: an army stops on the tile before it.
class WallTile final : public TileBase {
public:
    WallTile(std::int32_t x, std::int32_t y, engine::Vec3 position, TileType type)
        : TileBase(TileType::Wall, x, y, position, type) {}
};

// An army that reaches it stops on it.
class StickyTile final : public TileBase {
public:
    StickyTile(std::int32_t x, std::int32_t y, engine::Vec3 position, TileType type)
        : TileBase(TileType::Sticky, x, y, position, type) {}
};

// An army that reaches it stops on it and is sent on in the booster's direction.
class BoosterTile final : public TileBase {
public:
    BoosterTile(std::int32_t x, std::int32_t y, engine::Vec3 position, TileType type, std::int32_t val)
        : TileBase(TileType::Booster, x, y, position, type), _val(val) {}

    // Index into up, right, down, left.
    std::int32_t DirectionIndex() const { return _val; }
    std::int32_t KindValue() const override { return _val; }
    void SetDirectionIndex(std::int32_t index) { _val = index; }
    // The push direction; (0, 0), no push at all, for an index outside 0..3.
    engine::Vec2 GetDirection() const {
        if (_val < 0 || _val >= static_cast<std::int32_t>(_allDirections.size())) return {};
        return _allDirections[static_cast<std::size_t>(_val)];
    }

private:
    static constexpr std::array<engine::Vec2, 4> _allDirections{engine::Vec2{0, 1}, engine::Vec2{1, 0},
                                                                engine::Vec2{0, -1}, engine::Vec2{-1, 0}};
    std::int32_t _val;
};

// A mine that kills soldiers of the first army to cross it.
class MinefieldTile final : public TileBase {
public:
    MinefieldTile(std::int32_t x, std::int32_t y, engine::Vec3 position, TileType type, std::int32_t val)
        : TileBase(TileType::Minefield, x, y, position, type), _val(std::max(val, 1)) {}

    // Soldiers the mine kills.
    std::int32_t Damage() const { return _val; }
    std::int32_t KindValue() const override { return _val; }
    void SetDamage(std::int32_t damage) { _val = damage; }

private:
    std::int32_t _val;
};

// One end of a sawblade's track; otherwise plain ground. Tiles with equal ids pair into tracks.
class SawbladeTile final : public TileBase {
public:
    SawbladeTile(std::int32_t x, std::int32_t y, engine::Vec3 position, TileType type, std::int32_t val)
        : TileBase(TileType::Sawblade, x, y, position, type), _val(std::max(val, 1)) {}

    std::int32_t BladeID() const { return _val; }
    std::int32_t KindValue() const override { return _val; }
    void SetBladeID(std::int32_t id) { _val = id; }

private:
    std::int32_t _val;
};

}  // namespace Quillmarch
