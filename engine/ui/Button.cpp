/*
 * Turns pointer events into a pressed flag, a tint and a click. The tint is recomputed on every
 * update as well as on press and release, so a change to `interactable` or to an enclosing canvas
 * group shows without any pointer event.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::At(gameObject()).interactable;
}

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData& /*event*/) {
    _pressed = IsInteractable();
    RefreshTint();
}

void Button::OnPointerUp(const PointerEventData& /*event*/) {
    _pressed = false;
    RefreshTint();
}

void Button::OnPointerClick(const PointerEventData& /*event*/) { Click(); }

void Button::Update() { RefreshTint(); }

void Button::OnDisable() {
    _pressed = false;
    if (Graphic* g = target()) g->tint = Color::White();
}

Graphic* Button::target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Button::RefreshTint() {
    Graphic* g = target();
    if (!g) return;
    // Tested before `_pressed`, so a button switched off while held shows the disabled tint.
    if (!IsInteractable()) {
        g->tint = disabledTint;
    } else {
        g->tint = _pressed ? pressedTint : Color::White();
    }
}

}  // namespace engine
