#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Runs `onLongPress` once when the pointer stays pressed on its element for `duration` seconds
// of unscaled time without wandering off; for hidden controls on touch screens.
class LongPressTrigger final : public Component, public IPointerHandler {
public:
    float duration = 1.0f;
    float moveTolerance = 40.0f;  // screen pixels
    UiEvent<> onLongPress;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerMove(const PointerEventData& event) override;

protected:
    void Update() override;
    void OnDisable() override { _holding = false; }

private:
    bool _holding = false;
    float _downTime = 0;
    Vec2 _downPosition;
};

}  // namespace engine
