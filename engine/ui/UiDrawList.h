#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

class Canvas;
class Graphic;
class Scene;

// One thing to draw on top of the 3D view, everything resolved to screen pixels (origin at the
// bottom left) and final colours. Valid until the scene changes; the renderer reads it each frame.
struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    const Graphic* source = nullptr;
    int sortingOrder = 0;
    Rect rect;      // what is drawn: for a filled image, the filled part
    Rect fullRect;  // the element's whole rectangle
    Color color;    // tint and canvas-group alpha applied
    // The drawing is mirrored in the element's own axes, then turned by `rotation` degrees
    // (counter-clockwise, the objects' Z angles added up) about the rectangle's centre. Rotation
    // turns only the drawing, not the layout.
    bool mirroredX = false;
    bool mirroredY = false;
    float rotation = 0;
    // Images.
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 0;  // pixels
    float lineWidth = 0;     // pixels
    // Text.
    std::string text;
    float fontSize = 0;  // pixels
    // Drawn smaller still where the font's own glyphs run wider than the element (the size above
    // reckons with an average glyph).
    bool fitsWidth = false;
    TextAlignment alignment = TextAlignment::Center;
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Middle;
    Color outlineColor;
    float outlineWidth = 0;  // pixels
};

// The scene's root canvases, lowest sorting order first (ties in scene order).
std::vector<Canvas*> CanvasesInOrder(const Scene& scene);
// Everything the scene's canvases show, in drawing order; fully transparent or empty items and
// text too small to read (under one pixel) left out.
std::vector<UiDrawItem> CollectUiDrawList(const Scene& scene);

}  // namespace engine
