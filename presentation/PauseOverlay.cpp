#include "presentation/PauseOverlay.h"

#include "core/EventManager.h"
#include "engine/Context.h"
#include "engine/scene/GameObject.h"

namespace Quillmarch {

void PauseOverlay::Awake() {
    _bus.Take(*this);
    Refresh();
}

bool PauseOverlay::paused() const { return context().clock.timeScale() == 0; }

void PauseOverlay::Resume() {
    if (!paused()) return;
    _bus.Raise(&EventManager::OnSetTimescale);
    Refresh();
}

void PauseOverlay::Refresh() {
    engine::GameObject* screen = overlay.Get();
    if (screen && screen->activeSelf() != paused()) screen->SetActive(paused());
}

}  // namespace Quillmarch
