#include "content/scenes/GameplayScene.h"

#include "core/DataManager.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "engine/scene/Scene.h"

namespace Quillmarch::content {

// Components wake in the order they are added here, and that order is the order of their
// handlers within each bus event. The bus comes first; GameController subscribes before
// LevelManager so a win reports the same level number as its start.
void BuildGameplayScene(engine::Scene& scene) {
    scene.CreateObject("EventManager").AddComponent<EventManager>();
    // [core] DataManager, GameController
    scene.CreateObject("DataManager").AddComponent<DataManager>();
    scene.CreateObject("GameController").AddComponent<GameController>();
    // [tilemap] LevelManager, TilemapManager
    // [player] PlayerController, PlayerMovement, PlayerInput
    // [combat] EnemyController, BattleManager
    // [presentation] CameraController, UIController, TutorialController, CelebrationScript
}

}  // namespace Quillmarch::content
