#include "content/scenes/PresentationSetup.h"

#include "content/looks/SoundCues.h"
#include "content/looks/WorldLook.h"
#include "content/ui/GameScreens.h"
#include "content/ui/SettingsScreens.h"
#include "content/ui/VendixScreens.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "player/PlayerInput.h"
#include "presentation/CameraController.h"
#include "presentation/PauseOverlay.h"
#include "presentation/ScreenCurtain.h"
#include "presentation/SettingsController.h"
#include "presentation/TutorialController.h"
#include "presentation/UIController.h"

namespace Quillmarch::content {

namespace {

// The pivot sits over the centre of the grid (levels are centred on the origin); the camera
// looks down at it from behind the bottom row, 60 degrees above the ground.
constexpr engine::Vec3 kCameraOffset{0.0f, 14.722f, -8.5f};

// A soft glow with a bright core under the finger; the swipe input holds it 5 units in front of
// the camera, where 0.1 of a unit is about a fingertip.
void AddTrailLook(engine::GameObject& trail) {
    auto& glow = trail.AddComponent<engine::SpriteRenderer>();
    glow.sprite = engine::SpriteShape::SoftCircle;
    glow.size = {0.32f, 0.32f};
    glow.faceCamera = true;
    glow.material.color = {0.55f, 0.8f, 1.0f, 0.8f};
    glow.material.emission = 1;
    glow.material.blend = engine::BlendMode::Additive;
    glow.sortingOrder = 10;
    engine::GameObject& core = trail.scene().CreateObject("Core", &trail);
    auto& dot = core.AddComponent<engine::SpriteRenderer>();
    dot.sprite = engine::SpriteShape::Circle;
    dot.size = {0.09f, 0.09f};
    dot.faceCamera = true;
    dot.material.emission = 1;
    dot.material.blend = engine::BlendMode::Transparent;
    dot.sortingOrder = 11;
}

}  // namespace

void AddPresentation(engine::Scene& scene) {
    engine::GameObject& pivot = scene.CreateObject("CameraParent");
    engine::GameObject& camera = scene.CreateObject("Main Camera", &pivot);
    camera.transform().setLocalPosition(kCameraOffset);
    camera.transform().LookAt(pivot.transform().position());
    camera.AddComponent<engine::Camera>();
    engine::GameObject& trail = scene.CreateObject("PointerTrail");
    AddPointerTrailLook(trail);
    AddTrailLook(trail);
    trail.SetActive(false);
    if (auto* input = scene.FindComponent<PlayerInput>(true)) {
        input->cameraParent = &pivot;
        input->pointerTrail = &trail;
    }

    auto& cameraController = scene.CreateObject("CameraController").AddComponent<CameraController>();
    cameraController.cameraParent = &pivot;
    cameraController.cameraTransform = &camera;
    auto& ui = scene.CreateObject("UIController").AddComponent<UIController>();
    auto& tutorial = scene.CreateObject("TutorialController").AddComponent<TutorialController>();

    BuildTutorialScreen(scene, tutorial);
    BuildGameScreens(scene, ui);
    auto& settings = scene.CreateObject("SettingsController").AddComponent<SettingsController>();
    auto& pause = scene.CreateObject("PauseController").AddComponent<PauseOverlay>();
    BuildSettingsScreens(scene, ui, settings, pause);
    BuildVendixScreens(scene, false);
    auto& curtain = scene.CreateObject("ScreenCurtain").AddComponent<ScreenCurtain>();
    curtain.titleScreen = ui.menuTitleScreen;
    curtain.hidden = {ui.inGameScreen, tutorial.tutorialScreen};
    scene.CreateObject("SoundCues").AddComponent<SoundCues>();
}

}  // namespace Quillmarch::content
