/*
 * Polls the title screen every frame and gives each listed object the opposite active state; a
 * missing title counts as not shown.
 */
#include "presentation/ScreenCurtain.h"

#include "engine/scene/GameObject.h"

namespace Quillmarch {

void ScreenCurtain::Refresh() {
    const engine::GameObject* title = titleScreen.Get();
    const bool titleShown = title && title->activeSelf();
    for (const auto& h : hidden) {
        engine::GameObject* object = h.Get();
        if (object && object->activeSelf() == titleShown) object->SetActive(!titleShown);
    }
}

}  // namespace Quillmarch
