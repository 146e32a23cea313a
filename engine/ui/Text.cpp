/*
 * Estimates the font size at which a label's lines fit its rectangle, by counting lines and
 * characters instead of measuring glyphs.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

float Text::FittedFontSize(Vec2 size, float textScale) const {
    const float wanted = followsTextScale ? fontSize * textScale : fontSize;
    if (!autoSize) return wanted;
    std::size_t lines = 1, longest = 0, current = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        // Count characters, not the continuation bytes of UTF-8.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) longest = std::max(longest, ++current);
    }
    float fitted = std::min(wanted, size.y / static_cast<float>(lines));
    // Ten characters across 300 units allow 300 / 6 = 50 at most; without any characters there is
    // nothing to divide by.
    if (longest > 0) fitted = std::min(fitted, size.x / (0.6f * static_cast<float>(longest)));
    return std::max(fitted, 0.0f);
}

}  // namespace engine
