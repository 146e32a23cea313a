/*
 * Registers the builders for the grid's tiles, the sawblade and the start-cell outlines. Each
 * builder creates a root named after its template, lets the look functions fill it, and then adds
 * the role that makes it behave, if it has one. The look comes first because it supplies what the
 * role is wired to, such as the booster's renderer or the mine's light. The builders capture
 * nothing, so they share no state and can be run any number of times.
 */
#include "content/templates/TileTemplates.h"

#include "content/looks/TileLooks.h"
#include "content/templates/HazardTemplates.h"
#include "core/PartNames.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace Quillmarch::content {

namespace {

// The role comes second because it sets the root's scale, which would replace a scale set by the
// look. The two outlines differ only in name and in `isPlayer`.
engine::GameObject& Outline(engine::Scene& scene, engine::GameObject* parent, const char* name, bool isPlayer) {
    engine::GameObject& root = scene.CreateObject(name, parent);
    AddOutlineLook(root, isPlayer);
    AddOutlineRole(root, isPlayer);
    return root;
}

}  // namespace

void RegisterTileTemplates(engine::Templates& templates) {
    templates.Register(kDefaultTileTemplate,
                       [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
                           engine::GameObject& root = scene.CreateObject(kDefaultTileTemplate, parent);
                           // Ground and wall get a look and no role: no behaviour script is
                           // attached in their builders.
                           AddGroundTileLook(scene, root);
                           return root;
                       });
    templates.Register(kWallTileTemplate, [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject(kWallTileTemplate, parent);
        AddWallLook(scene, root);
        return root;
    });
    // The arrows point along local +Z.
    templates.Register(kBoosterTileTemplate,
                       [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
                           engine::GameObject& root = scene.CreateObject(kBoosterTileTemplate, parent);
                           // The arrows are a child of their own so that they can be handled apart
                           // from the tile beneath them.
                           engine::GameObject& arrows = scene.CreateObject("Arrows", &root);
                           // The inner call runs first and returns the arrows' renderer, which the
                           // role then receives.
                           AddBoosterRole(root, AddBoosterLook(scene, root, arrows));
                           return root;
                       });
    templates.Register(kMinefieldTileTemplate,
                       [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
                           engine::GameObject& root = scene.CreateObject(kMinefieldTileTemplate, parent);
                           // The mine is separate from the tile, so it can be hidden while the
                           // ground remains.
                           engine::GameObject& mine = scene.CreateObject("Mine", &root);
                           // The result carries two parts onward: the red light goes to the role,
                           // the explosion to the marks.
                           const MinefieldLook look = AddMinefieldLook(scene, root, mine);
                           AddMinefieldRole(root, mine, look.redLight);
                           AddMinefieldMarks(scene, root, mine, look.explosion);
                           return root;
                       });
    // "Graphics" travels along the track; "Blade" spins.
    templates.Register(kSawbladeTemplate, [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject(kSawbladeTemplate, parent);
        // The nesting separates the two motions: moving "Graphics" carries the blade with it,
        // while spinning "Blade" leaves the trigger on "Graphics" unturned.
        engine::GameObject& graphics = scene.CreateObject(kGraphicsChild, &root);
        engine::GameObject& blade = scene.CreateObject("Blade", &graphics);
        AddSawbladeLook(scene, blade);
        AddSawbladeRole(scene, root, graphics, &blade);
        AddSawbladeMarks(root, graphics);
        return root;
    });
    templates.Register(kStickyTileTemplate,
                       [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
                           engine::GameObject& root = scene.CreateObject(kStickyTileTemplate, parent);
                           // Unlike the booster's, this role takes the arrows object itself and
                           // not its renderer.
                           engine::GameObject& arrows = scene.CreateObject("Arrows", &root);
                           AddStickyLook(scene, root, arrows);
                           AddStickyRole(root, arrows);
                           return root;
                       });
    templates.Register(kPlayerOutlineTemplate,
                       [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
                           // The small wrapper gives Outline the signature a builder needs, fixing
                           // the name and the side.
                           return Outline(scene, parent, kPlayerOutlineTemplate, true);
                       });
    templates.Register(kEnemyOutlineTemplate,
                       [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
                           return Outline(scene, parent, kEnemyOutlineTemplate, false);
                       });
    // Adds the moving obstacle as well, so a caller of this function must not register the hazards
    // a second time.
    RegisterHazardTemplates(templates);
}

}  // namespace Quillmarch::content
