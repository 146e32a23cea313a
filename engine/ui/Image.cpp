/*
 * Cuts the element's screen rectangle down to its filled part.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

Rect Image::drawnScreenRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->screenRect();
    if (type != ImageType::Filled) return r;
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == FillMethod::Horizontal) {
        const float w = r.width * fill;
        // With width 200 and fill 0.25, `w` is 50 and x moves by 150, keeping the right edge
        // fixed; this needs the old width.
        if (fillOrigin == 1) r.x += r.width - w;
        r.width = w;
    } else {
        const float h = r.height * fill;
        if (fillOrigin == 1) r.y += r.height - h;
        r.height = h;
    }
    return r;
}

}  // namespace engine
