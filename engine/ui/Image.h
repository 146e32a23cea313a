#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

// The drawn shapes the renderer knows. The icons are drawn in the image's colour, centred in
// its rectangle and fitted to its shorter side.
enum class ImageShape {
    Rectangle,
    RoundedRectangle,  // corners of `cornerRadius`
    Circle,            // an ellipse filling the rectangle
    Ring,              // a circle's outline, `lineWidth` thick
    HandPointer,       // a pointing hand, finger up; for the tutorial hint
    RestartIcon,       // a circular arrow
    PlayIcon,          // a triangle pointing right
    StarIcon,
    CheckIcon,
    CrossIcon,
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };

// A coloured shape in its element's rectangle. A filled image shows only the part given by
// `fillAmount`, from the left (or bottom) edge, or from the right (or top) with `fillOrigin` 1.
class Image final : public Graphic {
public:
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 0;  // canvas units
    float lineWidth = 8;     // canvas units, for rings
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;

    // The part of the screen rectangle that is drawn, after the fill.
    Rect drawnScreenRect() const;
};

}  // namespace engine
