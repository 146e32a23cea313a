#include "content/looks/WorldLook.h"

#include "content/looks/TileLooks.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Scene.h"

namespace Quillmarch::content {

engine::MeshRenderer& AddWorldLook(engine::Scene& scene) {
    engine::GameObject& sunObject = scene.CreateObject("Sun");
    // High and from the upper left of the screen, so shadows fall short and down-right.
    sunObject.transform().setEulerAngles({62, 28, 0});
    auto& sun = sunObject.AddComponent<engine::Light>();
    sun.color = {1.0f, 0.96f, 0.88f, 1};
    sun.intensity = 0.55f;
    sun.castShadows = true;
    sun.shadowStrength = 0.32f;

    auto& ambient = scene.CreateObject("Ambient").AddComponent<engine::Light>();
    ambient.type = engine::LightType::Ambient;
    ambient.color = {0.5f, 0.52f, 0.58f, 1};
    ambient.groundColor = {0.36f, 0.34f, 0.38f, 1};

    // Wide enough to fill the view round the largest level at the farthest camera distance.
    engine::GameObject& groundObject = scene.CreateObject("Ground");
    groundObject.transform().setPosition({0, -kTileThickness, 0});
    groundObject.transform().setLocalScale({80, 1, 80});
    groundObject.isStatic = true;
    auto& ground = groundObject.AddComponent<engine::MeshRenderer>();
    ground.shape = engine::MeshShape::Quad;
    ground.castShadows = false;
    ground.sortingOrder = 1;  // last: most of it lies under the board
    ground.material.color = {0.55f, 0.78f, 0.45f, 1};
    return ground;
}

void AddPointerTrailLook(engine::GameObject& trail) {
    auto& glow = trail.AddComponent<engine::SpriteRenderer>();
    glow.sprite = engine::SpriteShape::SoftCircle;
    glow.faceCamera = true;
    glow.size = {0.45f, 0.45f};
    glow.material.color = engine::Color::White().WithAlpha(0.75f);
    glow.sortingOrder = 10;
}

}  // namespace Quillmarch::content
