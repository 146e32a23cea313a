#include "presentation/PauseOverlay.h"

#include "core/EventManager.h"
#include "engine/Context.h"
#include "engine/scene/GameObject.h"

namespace Quillmarch {

void PauseOverlay::Awake() {
    _bus = EventManager::Instance(*this);
    Refresh();
}

bool PauseOverlay::paused() const { return context().clock.timeScale() == 0; }

void PauseOverlay::Resume() {
    EventManager* bus = _bus.Get();
    if (!paused() || !bus || bus->OnSetTimescale.Empty()) return;
    bus->SetTimescaleEvent();
    Refresh();
}

void PauseOverlay::Refresh() {
    engine::GameObject* screen = overlay.Get();
    if (screen && screen->activeSelf() != paused()) screen->SetActive(paused());
}

}  // namespace Quillmarch
