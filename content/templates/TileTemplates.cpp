#include "content/templates/TileTemplates.h"

#include "content/looks/TileLooks.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "hazards/FlashingTileScript.h"
#include "hazards/ForwardTileScript.h"
#include "hazards/MinefieldScript.h"
#include "hazards/SawbladeScript.h"
#include "hazards/StickyTileScript.h"

namespace Quillmarch::content {

namespace {

engine::GameObject& Outline(engine::Scene& scene, engine::GameObject* parent, const char* name, bool isPlayer) {
    engine::GameObject& root = scene.CreateObject(name, parent);
    AddOutlineLook(root, isPlayer);
    root.AddComponent<FlashingTileScript>().isPlayer = isPlayer;
    return root;
}

}  // namespace

void RegisterTileTemplates(engine::Templates& templates) {
    templates.Register(kDefaultTileTemplate, [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject(kDefaultTileTemplate, parent);
        AddGroundTileLook(scene, root);
        return root;
    });
    templates.Register(kWallTileTemplate, [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject(kWallTileTemplate, parent);
        AddWallLook(scene, root);
        return root;
    });
    // The arrows point along local +Z.
    templates.Register(kBoosterTileTemplate, [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject(kBoosterTileTemplate, parent);
        AddBoosterLook(scene, root, scene.CreateObject("Arrows", &root));
        root.AddComponent<ForwardTileScript>();
        return root;
    });
    templates.Register(kMinefieldTileTemplate, [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject(kMinefieldTileTemplate, parent);
        AddMinefieldLook(scene, root, scene.CreateObject("Mine", &root));
        root.AddComponent<MinefieldScript>();
        return root;
    });
    // "Graphics" travels along the track; "Blade" spins.
    templates.Register(kSawbladeTemplate, [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject(kSawbladeTemplate, parent);
        engine::GameObject& graphics = scene.CreateObject("Graphics", &root);
        AddSawbladeLook(scene, scene.CreateObject("Blade", &graphics));
        root.AddComponent<SawbladeScript>();
        return root;
    });
    templates.Register(kStickyTileTemplate, [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject(kStickyTileTemplate, parent);
        AddStickyLook(scene, root, scene.CreateObject("Arrows", &root));
        root.AddComponent<StickyTileScript>();
        return root;
    });
    templates.Register(kPlayerOutlineTemplate, [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        return Outline(scene, parent, kPlayerOutlineTemplate, true);
    });
    templates.Register(kEnemyOutlineTemplate, [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        return Outline(scene, parent, kEnemyOutlineTemplate, false);
    });
}

}  // namespace Quillmarch::content
