#include "content/scenes/GameplayScene.h"

#include "combat/BattleManager.h"
#include "combat/EnemyController.h"
#include "content/Game.h"
#include "content/GameAssets.h"
#include "content/looks/WorldLook.h"
#include "content/scenes/PresentationSetup.h"
#include "content/templates/ArmyTemplates.h"
#include "content/templates/HazardTemplates.h"
#include "content/templates/TileTemplates.h"
#include "content/ui/CaptionLine.h"
#include "content/ui/HintScreen.h"
#include "content/ui/LevelSelectScreen.h"
#include "content/ui/SharedLevelTitle.h"
#include "content/ui/UndoScreen.h"
#include "content/undo/UndoController.h"
#include "core/DataManager.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/LevelRecords.h"
#include "engine/scene/Scene.h"
#include "hazards/MovingObstacleManager.h"
#include "player/PlayerController.h"
#include "player/PlayerInput.h"
#include "player/PlayerMovement.h"
#include "tilemap/LevelManager.h"
#include "tilemap/TilemapManager.h"

namespace Quillmarch::content {

// Components wake in the order they are added here, and that order is the order of their
// handlers within each bus event. The bus comes first; GameController subscribes before
// LevelManager so a win reports the same level number as its start.
void BuildGameplayScene(engine::Scene& scene, const GameAssets& assets) {
    scene.CreateObject("EventManager").AddComponent<EventManager>();
    // [core] DataManager, GameController
    scene.CreateObject("DataManager").AddComponent<DataManager>();
    scene.CreateObject("LevelRecords").AddComponent<LevelRecords>();
    scene.CreateObject("GameController").AddComponent<GameController>();
    // [tilemap] LevelManager, TilemapManager
    scene.CreateObject("LevelManager").AddComponent<LevelManager>().levelsDatabase = assets.levelsDatabase;
    // The grid's tiles go under it; the armies are spawned there too.
    engine::GameObject* grid = nullptr;
    {
        engine::GameObject& tilemapObject = scene.CreateObject("TilemapManager");
        auto& tilemap = tilemapObject.AddComponent<TilemapManager>();
        tilemap.defaultTilePrefab = kDefaultTileTemplate;
        tilemap.wallTilePrefab = kWallTileTemplate;
        tilemap.boosterTilePrefab = kBoosterTileTemplate;
        tilemap.minefieldTilePrefab = kMinefieldTileTemplate;
        tilemap.sawbladeTilePrefab = kSawbladeTemplate;
        tilemap.stickyTilePrefab = kStickyTileTemplate;
        tilemap.playerOutlinePrefab = kPlayerOutlineTemplate;
        tilemap.enemyOutlinePrefab = kEnemyOutlineTemplate;
        tilemap.groundColors = assets.groundColors;
        grid = &scene.CreateObject("Tilemap", &tilemapObject);
        tilemap.tilemapTransform = grid;
        tilemap.tilemapRenderer = &AddWorldLook(scene);
    }
    // [hazards] MovingObstacleManager, after the tile map so that it places obstacles on built grids
    scene.CreateObject("MovingObstacleManager").AddComponent<MovingObstacleManager>().movingObstaclePrefab =
        kMovingObstacleTemplate;
    // [player] PlayerController, PlayerMovement, PlayerInput
    {
        auto& players = scene.CreateObject("PlayerController").AddComponent<PlayerController>();
        players.playerPrefab = kPlayerArmyTemplate;
        players.soldierPrefab = kPlayerSoldierTemplate;
        players.addPowerUpPrefab = kAddPowerUpTemplate;
        players.doublePowerUpPrefab = kDoublePowerUpTemplate;
        players.tileMapToSpawn = grid;
    }
    // Before the grid movement: it keeps the board as it stood before each swipe.
    scene.CreateObject("UndoController").AddComponent<UndoController>();
    scene.CreateObject("PlayerMovement").AddComponent<PlayerMovement>().settings = assets.movementSettings;
    {
        auto& input = scene.CreateObject("PlayerInput").AddComponent<PlayerInput>();
        input.controlsFile = ContentDir() / "input" / "PlayerControls.json";
    }
    // [combat] EnemyController, BattleManager
    {
        auto& enemies = scene.CreateObject("EnemyController").AddComponent<EnemyController>();
        enemies.enemyPrefab = kEnemyArmyTemplate;
        enemies.enemySoldierPrefab = kEnemySoldierTemplate;
        enemies.tileMapToSpawn = grid;
    }
    scene.CreateObject("BattleManager").AddComponent<BattleManager>();
    // [presentation] CameraController, UIController, TutorialController, CelebrationScript
    AddPresentation(scene);
    if (assets.levelsDatabase && assets.levelsDatabase->testModeLevelShared && assets.levelsDatabase->testModeLevel)
        ShowSharedLevelOnTitle(scene, *assets.levelsDatabase->testModeLevel);
    AddHint(scene, assets.hints);
    AddUndoControls(scene);
    AddLevelSelect(scene);
    AddCaption(scene);
}

}  // namespace Quillmarch::content
