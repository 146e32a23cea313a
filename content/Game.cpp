/*
 * Turns one run's options into a game the engine can play. LoadGameAssets reads the level
 * catalogue and may put one chosen level into it as the test-mode level. SetUpGame takes those
 * assets, or ones loaded earlier, registers templates and armies, adds the movement settings and
 * hands the result to the gameplay scene's builder. The first step that fails ends the set-up,
 * with its reason in `problem`.
 */
#include "content/Game.h"

#include "content/GameAssets.h"
#include "content/LevelAssets.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/GameplayScene.h"
#include "content/templates/ArmyTemplates.h"
#include "content/templates/TileTemplates.h"
#include "core/VendixApp.h"
#include "engine/Engine.h"
#include "player/MovementSettings.h"
#include "tilemap/LevelFiles.h"

namespace Quillmarch::content {

std::filesystem::path ContentDir() { return QM_CONTENT_DIR; }

std::shared_ptr<const GameAssets> LoadGameAssets(const GameOptions& options, std::string& problem) {
    auto assets = std::make_shared<GameAssets>();
    // A broken catalogue stops the game here rather than play a level its author did not make.
    if (!LoadLevelAssets(options.levelsDir.value_or(ShippedLevelsDir()), *assets, problem)) return nullptr;
    // A level file wins over a record in memory when both are given.
    if (options.levelFile) {
        auto level = ReadLevelFile(*options.levelFile, problem);
        if (!level) return nullptr;
        assets->levelsDatabase->testModeLevel = std::move(level);
    } else if (options.levelRecord) {
        // The options are const, so EnsureInitialized works on a copy.
        auto level = std::make_shared<TilemapData>(*options.levelRecord);
        level->EnsureInitialized();
        assets->levelsDatabase->testModeLevel = std::move(level);
        assets->levelsDatabase->testModeLevelShared = options.levelRecordShared;
    }
    return assets;
}

bool SetUpGame(engine::Engine& engine, const GameOptions& options, std::string& problem) {
    auto loaded = options.preloaded ? options.preloaded : LoadGameAssets(options, problem);
    if (!loaded) return false;
    // Copies the struct but not what its pointers lead to: games given the same `preloaded` share
    // one level catalogue, while hints and movement settings are set on this game's copy alone.
    auto assets = std::make_shared<GameAssets>(*loaded);
    assets->hints = options.hints;
    RegisterTileTemplates(engine.context().templates);
    if (!SetUpArmies(engine.context(), problem)) return false;
    // After the armies, whose layers the movement's rays name.
    auto movement =
        LoadMovementSettings(ContentDir() / "settings" / "MovementSettings.json", engine.context().layers, problem);
    if (!movement) return false;
    assets->movementSettings = std::make_shared<const MovementSettings>(*movement);
    // Captured by value, the pointer keeps the assets alive after this function returns, for as
    // long as the builder is held.
    engine.scenes().Register(kGameplayScene, [assets](engine::Scene& scene) { BuildGameplayScene(scene, *assets); });
    engine.scenes().Register(kBootScene, [](engine::Scene& scene) { BuildBootScene(scene); });
    // The advert service starts before the first scene, whichever that is.
    std::string appKey;
    if (!VendixApp::ReadApplicationKey(ContentDir() / "settings" / "VendixSettings.json", appKey, problem))
        return false;
    VendixApp::init(engine.context().vendix, appKey);
    return true;
}

}  // namespace Quillmarch::content
