#pragma once

namespace engine {

class Scene;
class ShapeBatch;
class TextDrawer;

// Draws the scene's UI canvases over the 3D view, in their drawing order.
class UiPainter {
public:
    UiPainter(ShapeBatch& shapes, TextDrawer& text) : _shapes(shapes), _text(text) {}
    // Answers the number of items drawn.
    int Draw(const Scene& scene, int width, int height);

private:
    ShapeBatch& _shapes;
    TextDrawer& _text;
};

}  // namespace engine
