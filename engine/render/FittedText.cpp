/*
 * Shrinks text that must fit its element, and never enlarges it.
 */
#include "engine/render/FittedText.h"

#include <algorithm>

namespace engine {

float FittedFontSize(const UiDrawItem& item, const Font& font) {
    if (!item.fitsWidth) return item.fontSize;
    const float em = font.MeasureWidth(item.text);
    if (em <= 0) return item.fontSize;
    // An element 200 pixels wide holding 10 em allows at most 20.
    return std::min(item.fontSize, item.fullRect.width / em);
}

}  // namespace engine
