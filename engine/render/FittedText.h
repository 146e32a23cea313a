#pragma once

#include "engine/render/Font.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// The font size, in pixels, that a text item is drawn at with `font`: its own size, made smaller
// for a text that fits its element when the font's glyphs would run past the element's sides.
float FittedFontSize(const UiDrawItem& item, const Font& font);

}  // namespace engine
