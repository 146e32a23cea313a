/*
 * Resizes the settings card and places its toggles in one or two columns, worked out afresh at
 * each update so that a change of canvas size is followed while the panel is open.
 */
#include "content/ui/SettingsCardLayout.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Quillmarch::content {

void SettingsCardLayout::Update() {
    engine::RectTransform* c = card.Get();
    const engine::Canvas* canvas = c ? c->canvas() : nullptr;
    if (!canvas) return;
    constexpr float kTitleAndButton = 450;  // the title above the toggles and "Done" below them
    constexpr float kMargin = 40;
    const auto count = static_cast<int>(toggles.size());
    const float oneColumn = kTitleAndButton + kRowStep * static_cast<float>(count);
    // Six toggles need 450 + 6 * 170 = 1470 units, so one column takes a canvas at least 1550
    // high.
    const int columns = oneColumn + 2 * kMargin <= canvas->size().y || count < 2 ? 1 : 2;
    const int rows = (count + columns - 1) / columns;
    c->sizeDelta = {static_cast<float>(columns) * kColumnWidth + 80,
                    kTitleAndButton + kRowStep * static_cast<float>(rows)};
    for (int i = 0; i < count; ++i) {
        engine::RectTransform* t = toggles[static_cast<std::size_t>(i)].Get();
        if (!t) continue;
        // Columns fill from the top down. With six toggles in two columns, index 4 gets column 1,
        // row 1: x = 390, y = -450. An empty handle still keeps its slot.
        const int column = i / rows;
        const int row = i % rows;
        const float x = (static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * kColumnWidth;
        t->anchoredPosition = {x, -kFirstRow - kRowStep * static_cast<float>(row)};
    }
}

}  // namespace Quillmarch::content
