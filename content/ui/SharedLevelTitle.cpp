/*
 * Rewrites two texts on the title screen that is already built, finding them by object name, so a
 * renamed object silently keeps its usual words.
 */
#include "content/ui/SharedLevelTitle.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "tilemap/TilemapBase.h"

namespace Quillmarch::content {

void ShowSharedLevelOnTitle(engine::Scene& scene, const TilemapBase& level) {
    engine::GameObject* title = scene.Find("MenuTitleScreen");
    if (!title) return;
    for (engine::GameObject* child : title->children()) {
        engine::GameObject& object = *child;
        // The play button's words sit on a child object, while the tagline's text is on the object
        // itself.
        auto* text = object.name() == "PlayButton" ? object.GetComponentInChildren<engine::Text>(true)
                                                   : object.GetComponent<engine::Text>();
        if (!text) continue;
        if (object.name() == "PlayButton") text->text = "PLAY THIS LEVEL";
        if (object.name() == "Tagline") {
            // A par of 12 gives "A level shared with you, par 12"; without a par the ending is
            // dropped.
            text->text = std::string("A level shared with you") +
                         (level.par ? ", par " + std::to_string(*level.par) : std::string());
        }
    }
}

}  // namespace Quillmarch::content
