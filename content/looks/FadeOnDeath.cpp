/*
 * Ties the opacity of the labels under the object to the progress of the animator's "Death" state,
 * text and outline together.
 */
#include "content/looks/FadeOnDeath.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/graphics/TextLabel3D.h"
#include "engine/scene/GameObject.h"

namespace Quillmarch::content {

void FadeOnDeath::Update() {
    const auto* animator = gameObject().GetComponent<engine::Animator>();
    if (!animator || !animator->IsInState("Death")) return;
    // Halfway through the state alpha is 0.5; past its end the clamp holds it at 0.
    const float alpha = 1.0f - std::clamp(animator->GetCurrentStateNormalizedTime(), 0.0f, 1.0f);
    for (auto* label : gameObject().GetComponentsInChildren<engine::TextLabel3D>()) {
        label->color.a = alpha;
        label->outlineColor.a = alpha;
    }
}

}  // namespace Quillmarch::content
