/*
 * Builds the models of the grid's pieces from meshes, sprites, lights and particle systems, adding
 * them to objects the caller passes in. Heights count from a tile's top at 0, with slabs reaching
 * down to -kTileThickness. Meshes and textures that stay the same are kept in static variables and
 * shared, while colours and offsets belong to the single renderer. The look functions come first;
 * the two marks functions run once the game roles are attached, because they look the role up and
 * hand it to the component that draws its marks.
 */
#include "content/looks/TileLooks.h"

#include <memory>

#include "content/looks/CheckerShade.h"
#include "content/looks/GameSounds.h"
#include "content/looks/HazardMarks.h"
#include "content/looks/ModelParts.h"
#include "content/looks/Palette.h"
#include "content/looks/SoundCues.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/graphics/ParticleRenderer.h"
#include "engine/graphics/TextLabel3D.h"
#include "engine/graphics/Texture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "hazards/MinefieldScript.h"
#include "hazards/SawbladeScript.h"

namespace Quillmarch::content {

namespace {

using engine::MeshShape;
using engine::Vec3;

// The whole height of the block, including the part level with the floor slabs: 0.62 - 0.14 leaves
// 0.48 standing above the tiles' tops.
constexpr float kWallHeight = 0.62f;

// The footprint is a little under one unit, so on one-unit cells a seam of 0.06 shows between
// neighbours.
std::shared_ptr<const engine::Mesh> Slab(float height) {
    return std::make_shared<const engine::Mesh>(engine::BeveledBoxMesh({0.94f, height, 0.94f}, 0.05f));
}

// Built once and shared by every tile of every game in the process, as the booster's chevrons
// are: a mesh never changes, so threads may read it at once, and a game that is never drawn
// (the solver's thousands) no longer builds one for each tile.
const std::shared_ptr<const engine::Mesh>& TileSlabMesh() {
    // A local static is initialised on the first call, and the language makes other threads wait
    // until that is done, so no lock is needed here.
    static const std::shared_ptr<const engine::Mesh> slab = Slab(kTileThickness);
    return slab;
}

const std::shared_ptr<const engine::Mesh>& WallBlockMesh() {
    static const std::shared_ptr<const engine::Mesh> block = Slab(kWallHeight);
    return block;
}

engine::MeshRenderer& TileSlab(engine::Scene& scene, engine::GameObject& tile, engine::Color color) {
    // The centre lies half the thickness down, at -0.07, so the slab runs from -0.14 up to 0,
    // where the armies stand.
    auto& slab = Part(scene, tile, "Slab", TileSlabMesh(), {0, -kTileThickness * 0.5f, 0}, color);
    // Tiles lie flat under everything: their shadows would only darken their neighbours' edges.
    slab.castShadows = false;
    slab.gameObject().isStatic = true;
    return slab;
}

// Moves the colour towards white: t = 0 leaves it as it is and t = 1 gives pure white.
engine::Color Lighter(engine::Color c, float t) { return engine::Color::Lerp(c, engine::Color::White(), t); }

// Drawn once and shared by every booster of every game in the process: the texture never changes
// (so threads may read it at once), and each tile scrolls its own material's offset.
const std::shared_ptr<const engine::Texture>& BoosterChevrons() {
    static const std::shared_ptr<const engine::Texture> chevrons = engine::ChevronTexture();
    return chevrons;
}

}  // namespace

void AddGroundTileLook(engine::Scene& scene, engine::GameObject& tile) {
    TileSlab(scene, tile, palette::kTile);
    tile.AddComponent<CheckerShade>();
}

void AddWallLook(engine::Scene& scene, engine::GameObject& tile) {
    constexpr float kHeight = kWallHeight;
    // The centre is at 0.31 - 0.14 = 0.17, so the block runs from -0.14 to 0.48 and its foot is
    // level with the undersides of the floor slabs.
    Part(scene, tile, "Block", WallBlockMesh(), {0, kHeight * 0.5f - kTileThickness, 0}, palette::kWall)
        .gameObject()
        .isStatic = true;
    // A lighter cap reads as the top of a raised wall from above.
    auto& cap = Part(scene, tile, "Cap", MeshShape::Box, {0, kHeight - kTileThickness + 0.001f, 0},
                     {0.84f, 0.002f, 0.84f}, Lighter(palette::kWall, 0.35f));
    // The cap is centred at 0.481 and 0.002 thick, so it rests on the block's top at 0.48 and its
    // own top is 0.002 higher. Were the two faces level, they would flicker against each other.
    cap.castShadows = false;
    cap.gameObject().isStatic = true;
}

engine::MeshRenderer& AddBoosterLook(engine::Scene& scene, engine::GameObject& tile, engine::GameObject& arrows) {
    TileSlab(scene, tile, palette::kBooster);
    // Lifted just clear of the slab's top at 0; at the same height the two surfaces would fight
    // for the same pixels.
    arrows.transform().setLocalPosition({0, 0.004f, 0});
    arrows.transform().setLocalScale({0.8f, 1, 0.8f});
    auto& strip = arrows.AddComponent<engine::MeshRenderer>();
    strip.shape = MeshShape::Quad;
    strip.castShadows = false;
    strip.material.color = engine::Color::White().WithAlpha(0.95f);
    strip.material.emission = 0.6f;
    // The texture is shared but the material is this strip's own, so the caller can scroll the
    // returned renderer's offset without moving the chevrons of other boosters.
    strip.material.mainTexture = BoosterChevrons();
    strip.material.blend = engine::BlendMode::Transparent;
    return strip;
}

void AddStickyLook(engine::Scene& scene, engine::GameObject& tile, engine::GameObject& arrows) {
    TileSlab(scene, tile, palette::kSticky);
    arrows.transform().setLocalPosition({0, 0.004f, 0});
    // Four chevrons round the middle, each pointing at it.
    for (int i = 0; i < 4; ++i) {
        // The yaws are 0, 90, 180 and 270. The chevron sits off-centre under its turning parent,
        // so yaw 0 leaves it at z = -0.24 and yaw 180 carries it to z = 0.24, facing the middle
        // each time.
        const float yaw = 90.0f * static_cast<float>(i);
        engine::GameObject& turn = scene.CreateObject("Turn", &arrows);
        turn.transform().setLocalEulerAngles({0, yaw, 0});
        auto& chevron = Part(scene, turn, "Chevron", MeshShape::Chevron, {0, 0.01f, -0.24f}, {0.22f, 0.1f, 0.22f},
                             Lighter(palette::kSticky, 0.75f));
        chevron.castShadows = false;
        chevron.material.emission = 0.3f;
    }
}

MinefieldLook AddMinefieldLook(engine::Scene& scene, engine::GameObject& tile, engine::GameObject& mine) {
    // The same colour as a plain ground tile, but without the CheckerShade that AddGroundTileLook
    // adds.
    TileSlab(scene, tile, palette::kTile);
    Part(scene, mine, "Shell", MeshShape::Sphere, {0, 0.02f, 0}, {0.56f, 0.26f, 0.56f}, palette::kMine);
    Part(scene, mine, "Band", MeshShape::Cylinder, {0, 0.02f, 0}, {0.6f, 0.05f, 0.6f},
         engine::Color{0.95f, 0.75f, 0.2f, 1});
    // Six spikes 60 degrees apart, placed by turning an empty parent as the sticky tile does. The
    // tilt of 60 degrees about X leans each one outwards from upright.
    for (int i = 0; i < 6; ++i) {
        engine::GameObject& turn = scene.CreateObject("Turn", &mine);
        turn.transform().setLocalEulerAngles({0, 60.0f * static_cast<float>(i), 0});
        Part(scene, turn, "Spike", MeshShape::Cone, {0, 0.08f, 0.24f}, {0.08f, 0.14f, 0.08f}, palette::kMine,
             {60, 0, 0});
    }
    auto& bulb =
        Part(scene, mine, "Bulb", MeshShape::Sphere, {0, 0.16f, 0}, {0.13f, 0.13f, 0.13f}, palette::kMineLight);
    bulb.material.emission = 0.6f;
    // The blinking light sits on the mine so that it goes dark when the mine is spent.
    engine::GameObject& lightObject = scene.CreateObject("RedLight", &mine);
    lightObject.transform().setLocalPosition({0, 0.26f, 0});
    auto& light = lightObject.AddComponent<engine::Light>();
    light.type = engine::LightType::Point;
    light.color = palette::kMineLight;
    light.intensity = 2.5f;
    light.range = 1.1f;
    light.haloSize = 0.6f;
    // Starts dark; the caller receives the light in the result and can switch it on from there.
    light.setEnabled(false);

    engine::GameObject& explosion = scene.CreateObject("Explosion", &tile);
    explosion.transform().setLocalPosition({0, 0.2f, 0});
    // Turns the local Z axis to point straight up. The flash, and later the debris and the
    // shockwave, are children of this object and inherit the turn.
    explosion.transform().setLocalEulerAngles({-90, 0, 0});
    // Fire turning to smoke, and a short bright flash at its heart; blended rather than added,
    // so that they show on the pale floor.
    OneShot(explosion, {.count = 70,
                        .speed = 4.0f,
                        .lifetime = 0.8f,
                        .startSize = 0.7f,
                        .endSize = 0.15f,
                        .startColor = {1.0f, 0.78f, 0.2f, 1},
                        .endColor = {0.42f, 0.4f, 0.44f, 0},
                        .angle = 80,
                        .gravity = {0, -3, 0}});
    explosion.AddComponent<engine::ParticleRenderer>();
    engine::GameObject& flash = scene.CreateObject("Flash", &explosion);
    // At 0.3 units a second for 0.25 seconds these particles drift less than 0.08 units, so the
    // large, short-lived sprites stay together as one glow.
    OneShot(flash, {.count = 6,
                    .speed = 0.3f,
                    .lifetime = 0.25f,
                    .startSize = 2.2f,
                    .endSize = 0.6f,
                    .startColor = {1.0f, 0.95f, 0.7f, 0.9f},
                    .endColor = {1.0f, 0.6f, 0.1f, 0}});
    flash.AddComponent<engine::ParticleRenderer>();
    // The result holds references, not copies, so it must not be used after the scene has
    // destroyed these objects.
    return {light, explosion};
}

void AddMinefieldMarks(engine::Scene& scene, engine::GameObject& tile, engine::GameObject& mine,
                       engine::GameObject& explosion) {
    auto& marks = tile.AddComponent<MineMarks>();
    // Looked up once, here, so a MinefieldScript added to the tile later would not reach the
    // marks.
    marks.mine = tile.GetComponent<MinefieldScript>();

    // A child of the mine, so the number disappears together with the model when the mine is
    // hidden.
    engine::GameObject& count = scene.CreateObject("Count", &mine);
    count.transform().setLocalPosition({0, 0.55f, 0});
    auto& label = count.AddComponent<engine::TextLabel3D>();
    label.fontSize = 0.42f;
    label.color = palette::kMineLight;
    label.outlineColor = engine::Color::White();
    label.outlineWidth = 0.14f;
    marks.countLabel = &label;

    // A child of the tile and not of the mine, so the burn can still be seen once the mine is
    // hidden. It starts inactive, and the marks component is given it to show later.
    auto& scorch = FlatSprite(scene, tile, "Scorch", engine::SpriteShape::SoftCircle, 0.95f, 0.004f, palette::kScorch);
    scorch.material.blend = engine::BlendMode::Transparent;
    scorch.gameObject().SetActive(false);
    marks.scorch = &scorch;

    // This light sits on the explosion object itself and starts disabled; it is separate from the
    // mine's red light, which goes out with the mine.
    auto& flash = explosion.AddComponent<engine::Light>();
    flash.type = engine::LightType::Point;
    flash.color = {1.0f, 0.8f, 0.45f, 1};
    flash.range = 3.0f;
    flash.haloSize = 1.6f;
    flash.setEnabled(false);
    marks.flash = &flash;
    // Dark chunks thrown up and falling back, played with the explosion.
    engine::GameObject& debris = scene.CreateObject("Debris", &explosion);
    auto& chunks = OneShot(debris, {.count = 16,
                                    .speed = 4.0f,
                                    .lifetime = 0.7f,
                                    .startSize = 0.12f,
                                    .endSize = 0.08f,
                                    .startColor = {0.2f, 0.18f, 0.18f, 1},
                                    .endColor = {0.2f, 0.18f, 0.18f, 0},
                                    .angle = 60,
                                    .gravity = {0, -12, 0}});
    chunks.randomSeed = 5;
    debris.AddComponent<engine::ParticleRenderer>().sprite = engine::SpriteShape::Square;
    engine::GameObject& ring = scene.CreateObject("Shockwave", &explosion);
    // At 5 units a second for 0.25 seconds the sparks travel about 1.25 units, which takes the
    // ring past the edge of its own tile before it fades.
    OneShot(ring, {.count = 24,
                   .speed = 5.0f,
                   .lifetime = 0.25f,
                   .startSize = 0.3f,
                   .endSize = 0.05f,
                   .startColor = {1.0f, 0.95f, 0.8f, 1},
                   .endColor = {1.0f, 0.5f, 0.1f, 0},
                   .angle = 180})
        .randomSeed = 9;
    ring.AddComponent<engine::ParticleRenderer>();
}

void AddSawbladeMarks(engine::GameObject& root, engine::GameObject& graphics) {
    // Needs the SawbladeScript to be on the root already, since the lookup is not repeated.
    root.AddComponent<BladeTrack>().blade = root.GetComponent<SawbladeScript>();
    auto& sound = graphics.AddComponent<SoundOnEffect>();
    // The particle system must already be under `graphics`, because the search runs only now.
    // Without one, SoundOnEffect finds nothing emitting and stays silent.
    sound.effect = graphics.GetComponentInChildren<engine::ParticleSystem>(true);
    sound.sound = GameSound::Blade;
}

void AddSawbladeLook(engine::Scene& scene, engine::GameObject& blade) {
    // Lying flat just above the floor, so that its teeth are seen spinning from above; its
    // local Z axis, about which it spins, points down.
    blade.transform().setLocalPosition({0, 0.07f, 0});
    blade.transform().setLocalEulerAngles({90, 0, 0});
    auto& disc = blade.AddComponent<engine::MeshRenderer>();
    // Built at the first call and then shared by later blades; only the material colour is set per
    // blade.
    static const std::shared_ptr<const engine::Mesh> gear =
        std::make_shared<const engine::Mesh>(engine::GearMesh(0.3f, 0.42f, 12, 0.05f));
    disc.mesh = gear;
    disc.material.color = palette::kSteel;
    // With local Z pointing down, a negative z is upwards: the hub's centre is 0.03 above the
    // disc's and the bolt's 0.06, so they stack towards the camera. The quarter turn about X lines
    // the cylinders up with the spin axis.
    Part(scene, blade, "Hub", MeshShape::Cylinder, {0, 0, -0.03f}, {0.2f, 0.05f, 0.2f}, palette::kEnemy, {90, 0, 0});
    Part(scene, blade, "Bolt", MeshShape::Cylinder, {0, 0, -0.06f}, {0.08f, 0.03f, 0.08f}, palette::kSteel, {90, 0, 0});
}

void AddOutlineLook(engine::GameObject& outline, bool isPlayer) {
    outline.transform().setLocalScale({0.1f, 0.1f, 0.1f});
    auto& sprite = outline.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = engine::SpriteShape::RoundedSquareOutline;
    // At the object's scale of 0.1 this draws 0.92 units across, just inside the 0.94 slab.
    // Changing the resting scale means changing this size with it.
    sprite.size = {9.2f, 9.2f};
    sprite.lineWidth = 0.1f;
    sprite.cornerRadius = 0.22f;
    sprite.material.color = isPlayer ? engine::Color{1, 0.92f, 0.016f, 1} : palette::kEnemy;
}

}  // namespace Quillmarch::content
