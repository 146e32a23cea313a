/*
 * Pauses a level in play when the count of screen hides changes, and matches the overlay to the
 * clock every frame. The pause is read from the time scale and never stored here, so one made
 * elsewhere shows too.
 */
#include "presentation/PauseOverlay.h"

#include "core/EventManager.h"
#include "engine/Context.h"
#include "engine/scene/GameObject.h"

namespace Quillmarch {

void PauseOverlay::Awake() {
    _bus.Take(*this);
    // Hides from before this component woke must not pause the game.
    _seenHides = context().screen.hides;
    Refresh();
}

void PauseOverlay::Update() {
    const int hides = context().screen.hides;
    if (hides != _seenHides) {
        _seenHides = hides;
        // The same event pauses and resumes, so raising it while paused would set the game going.
        if (!Paused() && _bus.Ask(&EventManager::OnGetGameState) == GameState::Playing)
            _bus.Raise(&EventManager::OnSetTimescale);
    }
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
