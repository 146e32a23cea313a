#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Drawable.h"

namespace engine {

enum class TextAnchor { Left, Center, Right };

// Text placed in the world, such as the soldier counter floating over an army. It is drawn at
// its object's position, turned to face the camera, over everything else so that it stays
// readable; its object's scale scales it (a pulse tween grows it).
class TextLabel3D : public Drawable {
public:
    TextLabel3D() : Drawable(DrawKind::Label) {}
    std::string text;
    Color color = Color::White();
    // Height of a line, in world units.
    float fontSize = 0.6f;
    TextAnchor alignment = TextAnchor::Center;
    // An outline round the glyphs; none when its width is 0. Width in fractions of `fontSize`.
    Color outlineColor{0.1f, 0.12f, 0.2f, 1};
    float outlineWidth = 0.08f;
    // False: the label lies in its object's own plane (local X right, local Y up) instead.
    bool faceCamera = true;
};

}  // namespace engine
