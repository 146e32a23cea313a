/*
 * Exercises tiles in two ways: how their raw value or index is bounded, and how a tile and the
 * object on it refer to each other. The value tests build tiles directly, without a scene. The
 * lifetime test needs a scene, because it destroys a game object and then checks what the tile
 * reports.
 */
#include "tilemap/Tiles.h"

#include <gtest/gtest.h>

#include "support/BusScene.h"

namespace Quillmarch {
namespace {

TEST(MinefieldTile, DamageIsAtLeastOne) {
    // Values 0 and -5 are both raised to 1, while 1 and 3 come back unchanged.
    for (const auto& [val, damage] : {std::pair{0, 1}, {-5, 1}, {1, 1}, {3, 3}}) {
        EXPECT_EQ(MinefieldTile(0, 0, {}, TileType::Tile, val).Damage(), damage) << "val " << val;
    }
}

TEST(SawbladeTile, IdBelowOnePairsWithOne) {
    EXPECT_EQ(SawbladeTile(0, 0, {}, TileType::Tile, 0).BladeID(), 1);
    EXPECT_EQ(SawbladeTile(0, 0, {}, TileType::Tile, -3).BladeID(), 1);
    EXPECT_EQ(SawbladeTile(0, 0, {}, TileType::Tile, 4).BladeID(), 4);
}

TEST(BoosterTile, DirectionFollowsIndexAndOutOfRangePushesNowhere) {
    // Indexes 0 to 3 go round in quarter turns from (0, 1). The cases 4 and -1 keep their raw
    // index but give the zero vector.
    const std::pair<int, engine::Vec2> cases[] = {{0, {0, 1}},  {1, {1, 0}}, {2, {0, -1}},
                                                  {3, {-1, 0}}, {4, {0, 0}}, {-1, {0, 0}}};
    for (const auto& [index, direction] : cases) {
        BoosterTile booster(0, 0, {}, TileType::Tile, index);
        EXPECT_EQ(booster.DirectionIndex(), index);
        EXPECT_TRUE(booster.GetDirection() == direction) << "index " << index;
    }
}

TEST(TileBase, KindIsTheExactClass) {
    const EmptyTile empty(2, 3, {1, 0, 2}, TileType::None);
    EXPECT_EQ(empty.GameObject(), nullptr);
    EXPECT_EQ(empty.TileObject(), nullptr);
    EXPECT_EQ(empty.X(), 2);
    EXPECT_EQ(empty.Y(), 3);
    EXPECT_TRUE(engine::IsExactly<EmptyTile>(&empty));
    EXPECT_FALSE(engine::IsExactly<DefaultTile>(&empty));
    // The cast gives the null pointer a type to test; null matches no class.
    EXPECT_FALSE(engine::IsExactly<WallTile>(static_cast<const TileBase*>(nullptr)));
}

class Occupant : public engine::Component, public TileObjectBase {
public:
    const engine::Object& AsObject() const override { return *this; }
    Occupant(TileBase* tile, engine::Transform* trans) : TileObjectBase(tile, trans, 7) {}
};

// A tile must never be left pointing at an army or power-up that has been destroyed.
TEST(TileBase, OccupantReadsAsNoneOnceDestroyed) {
    testsupport::BusScene world;
    // Held by pointer so that the test can end the tile's life before its occupant's.
    auto tile = std::make_unique<DefaultTile>(0, 0, engine::Vec3{}, TileType::Tile);
    engine::GameObject& root = world.scene().CreateObject("Army");
    auto& occupant = root.AddComponent<Occupant>(tile.get(), &root.transform());
    tile->SetTileObject(&occupant);
    EXPECT_EQ(tile->TileObject(), &occupant);
    EXPECT_EQ(occupant.ObjectTransform(), &root.transform());
    EXPECT_EQ(occupant.Value(), 7);

    world.scene().Destroy(root);
    // The tile is read only after a step, so nothing is promised about its answer between Destroy
    // and Step.
    world.Step();
    EXPECT_EQ(tile->TileObject(), nullptr);

    // And the other way round: an object outliving its tile reads no tile.
    engine::GameObject& other = world.scene().CreateObject("PowerUp");
    auto& survivor = other.AddComponent<Occupant>(tile.get(), &other.transform());
    tile.reset();
    EXPECT_EQ(survivor.Tile(), nullptr);
}

}  // namespace
}  // namespace Quillmarch
