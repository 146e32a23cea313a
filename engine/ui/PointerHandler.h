#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// One pointer event as the UI sees it. Positions in screen pixels, origin at the bottom left.
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    float pressTime = 0;  // unscaled time of the press
};

// Implemented by UI components that react to the pointer. The event system finds the topmost
// graphic under the pointer and sends the events to the nearest object at or above it that has
// a handler: down when pressed, up when released (to the object that got the down), click when
// released over that same object, move while held.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
    virtual void OnPointerMove(const PointerEventData& /*event*/) {}
};

}  // namespace engine
