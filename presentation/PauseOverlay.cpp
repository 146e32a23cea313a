/*
 * Compares the clock's time scale with the overlay object's active state every frame and switches
 * the object only when they differ; Resume raises a bus event and refreshes at once.
 */
#include "presentation/PauseOverlay.h"

#include "core/EventManager.h"
#include "engine/Context.h"
#include "engine/scene/GameObject.h"

namespace Quillmarch {

void PauseOverlay::Awake() {
    _bus.Take(*this);
    Refresh();
}

bool PauseOverlay::Paused() const { return context().clock.timeScale() == 0; }

void PauseOverlay::Resume() {
    if (!Paused()) return;
    _bus.Raise(&EventManager::OnSetTimescale);
    Refresh();
}

void PauseOverlay::Refresh() {
    engine::GameObject* screen = overlay.Get();
    if (screen && screen->activeSelf() != Paused()) screen->SetActive(Paused());
}

}  // namespace Quillmarch
