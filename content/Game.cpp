#include "content/Game.h"

#include "content/scenes/GameplayScene.h"
#include "engine/Engine.h"

namespace Quillmarch::content {

std::filesystem::path ContentDir() { return QM_CONTENT_DIR; }

bool SetUpGame(engine::Engine& engine, const GameOptions& /*options*/, std::string& /*problem*/) {
    engine.scenes().Register(kGameplayScene, [](engine::Scene& scene) { BuildGameplayScene(scene); });
    return true;
}

}  // namespace Quillmarch::content
