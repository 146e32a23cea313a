#include "content/Game.h"

#include "content/scenes/GameplayScene.h"
#include "engine/Engine.h"

namespace Quillmarch::content {

bool SetUpGame(engine::Engine& engine, std::string& /*problem*/) {
    engine.scenes().Register(kGameplayScene, [](engine::Scene& scene) { BuildGameplayScene(scene); });
    return true;
}

}  // namespace Quillmarch::content
