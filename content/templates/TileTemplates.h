#pragma once

namespace engine {
class Templates;
}

namespace Quillmarch::content {

// Names of the templates the tile map builds the grid from.
inline constexpr const char* kDefaultTileTemplate = "DefaultTile";
inline constexpr const char* kWallTileTemplate = "WallTile";
inline constexpr const char* kBoosterTileTemplate = "BoosterTile";
inline constexpr const char* kMinefieldTileTemplate = "MinefieldTile";
inline constexpr const char* kSawbladeTemplate = "Sawblade";
inline constexpr const char* kStickyTileTemplate = "StickyTile";
inline constexpr const char* kPlayerOutlineTemplate = "PlayerOutline";
inline constexpr const char* kEnemyOutlineTemplate = "EnemyOutline";

// The tiles, the blade and the start-cell outlines, with the components that give them their
// roles; their looks are added to the same builders.
void RegisterTileTemplates(engine::Templates& templates);

}  // namespace Quillmarch::content
