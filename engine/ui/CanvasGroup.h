#pragma once

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Opacity and interactivity of a whole subtree of a canvas: its alpha multiplies every graphic
// below it, and a group that is not interactable or does not block the pointer switches that
// off for everything below it.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the groups above this one from applying.
    bool ignoreParentGroups = false;

    // The combined effect of every enabled group at or above `object`.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect At(const GameObject& object);
};

}  // namespace engine
