#include "content/scenes/GameplayScene.h"

#include "core/EventManager.h"
#include "engine/scene/Scene.h"

namespace Quillmarch::content {

void BuildGameplayScene(engine::Scene& scene) {
    scene.CreateObject("EventManager").AddComponent<EventManager>();
}

}  // namespace Quillmarch::content
