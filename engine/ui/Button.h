#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A control that runs `onClick` when the pointer is pressed and released over it. Its object
// needs a graphic for the pointer to hit (the graphic may be on a child).
class Button final : public Component, public IPointerHandler {
public:
    bool interactable = true;
    UiEvent<> onClick;
    // Tinted while pressed or not interactable; the object's own graphic when unset.
    Handle<Graphic> targetGraphic;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.5f};

    // Its own flag, its object active and every enclosing canvas group interactable.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }
    // Clicks it as a press and release over it would: nothing when it is not interactable.
    void Click();

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    Graphic* target() const;
    void RefreshTint();

    bool _pressed = false;
};

}  // namespace engine
