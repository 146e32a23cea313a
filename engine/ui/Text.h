#pragma once

#include <string>

#include "engine/math/Vec2.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };

// A line (or lines, split at '\n') of text in its element's rectangle.
class Text final : public Graphic {
public:
    std::string text;
    float fontSize = 48;  // canvas units: the height of a line
    TextAlignment alignment = TextAlignment::Center;
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Middle;
    // An outline around the glyphs, for text over the 3D view; none when its width is 0.
    Color outlineColor = Color::Black();
    float outlineWidth = 0;  // canvas units
    // Shrinks the font (never grows it) so the text fits its rectangle; a label in an element
    // that grows from nothing grows with it.
    bool autoSize = false;
    // Drawn larger with the player's "Larger text" setting (engine::Comfort::textScale).
    bool followsTextScale = false;

    // The font size drawn, in canvas units, for a rectangle of `size` canvas units, the font grown
    // by `textScale` when the text follows the player's text size first. Glyphs are
    // taken as 0.6 of the font size wide, the usual advance of a bold game font.
    float FittedFontSize(Vec2 size, float textScale = 1) const;
};

}  // namespace engine
