/*
 * Gives tiles and moving hazards their behaviour components and registers the one hazard built
 * entirely here, the sliding obstacle. The role functions receive objects that already exist, such
 * as the mine, its light or the arrows, and wire them into the scripts. Blade and obstacle share
 * the same pattern: the child that travels carries the trigger, the sparks and the damage, while
 * the script that drives the hazard sits on the root.
 */
#include "content/templates/HazardTemplates.h"

#include "combat/DamageScript.h"
#include "content/looks/ModelParts.h"
#include "content/looks/Palette.h"
#include "content/templates/ArmyTemplates.h"
#include "core/PartNames.h"
#include "engine/Context.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/ParticleRenderer.h"
#include "engine/graphics/Renderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "hazards/FlashingTileScript.h"
#include "hazards/ForwardTileScript.h"
#include "hazards/MinefieldScript.h"
#include "hazards/MovingObstacleScript.h"
#include "hazards/SawbladeScript.h"
#include "hazards/StickyTileScript.h"

namespace Quillmarch::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;

// The obstacle's square footprint: like the blade it stays clear of the tiles beside its path.
constexpr float kObstacleTriggerSize = 0.5f;

// A trigger volume on a layer that the movement's rays never look at.
template <class Shape>
Shape& Trigger(GameObject& object) {
    // The collider keeps its default extent here; each caller sets the size or radius on the
    // returned reference.
    object.setLayer(engine::Layers::kIgnoreRaycast);
    auto& collider = object.AddComponent<Shape>();
    collider.isTrigger = true;
    return collider;
}

// A burst 0.2 above the part's origin. Speed times the 0.3 lifetime gives its reach: 2.5 takes the
// sparks about 0.75 units, 1.2 takes the embers about 0.36.
void Sparks(Scene& scene, GameObject& parent, const char* name, int count, float speed, Color color) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.transform().setLocalPosition({0, 0.2f, 0});
    auto& effect = object.AddComponent<engine::ParticleSystem>();
    effect.duration = 0.3f;
    effect.rateOverTime = 0;
    effect.bursts = {{0.0f, count}};
    effect.startSpeed = speed;
    effect.startLifetime = 0.3f;
    effect.startSize = 0.05f;
    effect.endSize = 0;
    effect.startColor = color;
    effect.endColor = color.WithAlpha(0);
    effect.shapeAngle = 180;
    // In world space the sparks stay where the hit happened instead of being dragged along by the
    // moving part.
    effect.simulationSpace = engine::ParticleSimulationSpace::World;
    auto& look = object.AddComponent<engine::ParticleRenderer>();
    look.renderMode = engine::ParticleRenderMode::Stretched;
    look.blend = engine::BlendMode::Additive;
}

// The harmful moving part of a blade or an obstacle: the contact-damage trigger and its sparks.
void Harmful(Scene& scene, GameObject& part) {
    // The collider is not added here: both callers put a trigger on `part` first, so that the
    // damage script shares its object.
    Sparks(scene, part, "Sparks", 14, 2.5f, palette::kFlash);
    Sparks(scene, part, "Embers", 6, 1.2f, palette::kEnemy);
    part.AddComponent<DamageScript>();
}

GameObject& MovingObstacle(Scene& scene, GameObject* parent) {
    GameObject& root = scene.CreateObject(kMovingObstacleTemplate, parent);
    GameObject& graphics = scene.CreateObject(kGraphicsChild, &root);
    // The trigger is on the graphics child, so it travels with what the player sees and not with
    // the fixed root.
    Trigger<engine::BoxCollider>(graphics).size = {kObstacleTriggerSize, 1.0f, kObstacleTriggerSize};
    // Centred at 0.18 and 0.36 high, the body stands on height 0 and ends at 0.36. The spike,
    // centred at 0.46 and 0.2 high, starts exactly there. The band is 0.04 wider than the body, so
    // their side faces do not coincide and flicker.
    Part(scene, graphics, "Body", engine::MeshShape::BeveledBox, {0, 0.18f, 0}, {0.5f, 0.36f, 0.5f},
         palette::kObstacle);
    Part(scene, graphics, "Band", engine::MeshShape::Box, {0, 0.2f, 0}, {0.54f, 0.1f, 0.54f}, palette::kHazard);
    Part(scene, graphics, "Spike", engine::MeshShape::Cone, {0, 0.46f, 0}, {0.26f, 0.2f, 0.26f}, palette::kHazard);
    Harmful(scene, graphics);
    root.AddComponent<MovingObstacleScript>();
    return root;
}

}  // namespace

// The trigger and script sit on the tile, so hiding the separate `mine` object leaves them in
// place.
void AddMinefieldRole(GameObject& tile, GameObject& mine, engine::Light& redLight) {
    Trigger<engine::CircleCollider>(tile).radius = kMineTriggerRadius;
    auto& script = tile.AddComponent<MinefieldScript>();
    script.mineGameObject = &mine;
    script.redLight = &redLight;
    // The mask holds only the layer of the player army's centre, so enemy armies are not in it.
    // The layers must be defined before a mine is built.
    script.collisionMask = tile.scene().context().layers.GetMask({kArmyCenterLayer});
}

// The travelling `graphics` gets the trigger before the damage parts, and the script on the root
// is told which object to move and which to spin.
void AddSawbladeRole(Scene& scene, GameObject& root, GameObject& graphics, GameObject* blade) {
    Trigger<engine::CircleCollider>(graphics).radius = kSawbladeTriggerRadius;
    Harmful(scene, graphics);
    auto& script = root.AddComponent<SawbladeScript>();
    script.graphicsTransform = &graphics;
    script.bladeTransform = blade;
}

// Neither this tile nor the booster gets a collider here, only a script and the arrows it works
// on.
void AddStickyRole(GameObject& tile, GameObject& arrows) {
    tile.AddComponent<StickyTileScript>().arrowsTransform = &arrows;
}

void AddBoosterRole(GameObject& tile, engine::Renderer& arrows) {
    tile.AddComponent<ForwardTileScript>().mainRenderer = &arrows;
}

void AddOutlineRole(GameObject& outline, bool isPlayer) {
    auto& script = outline.AddComponent<FlashingTileScript>();
    script.isPlayer = isPlayer;
    // A small pop: grown much more, the outline would reach across the walls around it.
    script.outlineTweenSize = {0.125f, 0.1f, 0.125f};
    // Starting at the script's own default size keeps the object and the script in agreement from
    // the beginning.
    outline.transform().setLocalScale(script.outlineDefaultSize);
}

void RegisterHazardTemplates(engine::Templates& templates) {
    templates.Register(kMovingObstacleTemplate, MovingObstacle);
}

}  // namespace Quillmarch::content
