/*
 * Walks from an object up through its parents, folding each enabled group into one effect.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::At(const GameObject& object) {
    Effect effect;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        effect.alpha *= group->alpha;
        effect.interactable = effect.interactable && group->interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
        // Breaks only after this group's own values are applied; a disabled group was skipped
        // above, so its flag stops nothing.
        if (group->ignoreParentGroups) break;
    }
    return effect;
}

}  // namespace engine
