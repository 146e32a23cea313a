/*
 * Times a press by polling: the down event records when and where, Update fires once the duration
 * has passed, and clearing `_holding` cancels.
 */
#include "engine/ui/LongPressTrigger.h"

#include "engine/Context.h"

namespace engine {

void LongPressTrigger::OnPointerDown(const PointerEventData& event) {
    _holding = true;
    _downTime = context().clock.unscaledTime();
    _downPosition = event.position;
}

void LongPressTrigger::OnPointerUp(const PointerEventData& /*event*/) { _holding = false; }

void LongPressTrigger::OnPointerMove(const PointerEventData& event) {
    // Measured from the press point, so slow drift adds up; moving back does not resume the hold.
    if (Vec2::Distance(event.position, _downPosition) > moveTolerance) _holding = false;
}

void LongPressTrigger::Update() {
    if (!_holding || context().clock.unscaledTime() - _downTime < duration) return;
    _holding = false;
    onLongPress.Invoke();
}

}  // namespace engine
