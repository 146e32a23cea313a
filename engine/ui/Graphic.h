#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// Something a canvas draws in its element's rectangle: an image or a text label.
class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether the pointer can hit it. A transparent graphic still catches the pointer.
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }

    RectTransform* rectTransform() const;
    // Colour as drawn: the tint of the control it belongs to applied, and the alpha of every
    // enclosing canvas group multiplied in.
    Color drawnColor() const;
    // Drawn at all: active, enabled, inside a canvas, with a rectangle.
    bool IsDrawn() const;

    // Set by a button or input field for its current state (pressed, disabled); white otherwise.
    Color tint = Color::White();
};

}  // namespace engine
