/*
 * Flattens the scene's canvases into one list of images and texts in drawing order, with positions
 * and lengths in screen pixels. The root canvases are picked and sorted first, then each one's
 * active tree is walked and every enabled graphic that shows something becomes an item. Order in
 * the list is the drawing order, so later items cover earlier ones.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/Context.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreeOrder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A canvas inside another is drawn as part of it.
bool InsideCanvas(const GameObject& object) {
    // Starts at the parent, so a canvas does not count as inside itself. A disabled canvas above
    // does not count either, which leaves the inner one a root.
    for (const GameObject* o = object.parent(); o; o = o->parent()) {
        if (const auto* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return true;
    }
    return false;
}

float Rotation(const GameObject& object) {
    float degrees = 0;
    for (const GameObject* o = &object; o && !o->GetComponent<Canvas>(); o = o->parent()) {
        float z = o->transform().localEulerAngles().z;
        // Angles past 180 count as negative turns: a parent at 350 and a child at 20 add up to 10,
        // not 370.
        degrees += z > 180 ? z - 360 : z;
    }
    return degrees;
}

}  // namespace

std::vector<Canvas*> CanvasesInOrder(const Scene& scene) {
    std::vector<Canvas*> canvases;
    scene.drawList().ForEach<Canvas>(DrawKind::Canvas, [&](Canvas& canvas) {
        if (!InsideCanvas(canvas.gameObject())) canvases.push_back(&canvas);
    });
    std::sort(canvases.begin(), canvases.end(),
              [](const Canvas* a, const Canvas* b) { return ComesBefore(a->gameObject(), b->gameObject()); });
    // Must come second and be stable, so that equal sorting orders keep the tree order set above:
    // A, B, C with orders 1, 0, 1 become B, A, C.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

std::vector<UiDrawItem> CollectUiDrawList(const Scene& scene) {
    std::vector<UiDrawItem> items;
    for (const Canvas* canvas : CanvasesInOrder(scene)) {
        const float px = canvas->scaleFactor();
        canvas->VisitInDrawOrder([&](GameObject& object) {
            const RectTransform* rt = RectTransform::Of(object);
            if (!rt) return;
            for (const auto& c : object.components()) {
                const auto* g = dynamic_cast<const Graphic*>(c.get());
                if (!g || !g->isActiveAndEnabled()) continue;
                UiDrawItem item;
                item.color = g->drawnColor();
                if (item.color.a <= 0.001f) continue;
                item.source = g;
                // The root's order; a nested canvas's own value has no effect here.
                item.sortingOrder = canvas->sortingOrder;
                item.fullRect = rt->screenRect();
                item.rect = item.fullRect;
                item.mirroredX = rt->mirroredX();
                item.mirroredY = rt->mirroredY();
                item.rotation = Rotation(object);
                if (const auto* image = dynamic_cast<const Image*>(g)) {
                    item.kind = UiDrawItem::Kind::Image;
                    item.rect = image->drawnScreenRect();
                    if (item.rect.width <= 0 || item.rect.height <= 0) continue;
                    item.shape = image->shape;
                    item.cornerRadius = image->cornerRadius * px;
                    item.lineWidth = image->lineWidth * px;
                } else if (const auto* text = dynamic_cast<const Text*>(g)) {
                    if (text->text.empty()) continue;
                    item.kind = UiDrawItem::Kind::Text;
                    item.text = text->text;
                    // Fitted in canvas units, then converted: 48 units at a scale factor of 0.5
                    // give 24 pixels. The rectangle has the element's scale applied, so auto-sized
                    // text follows that scale.
                    item.fontSize =
                        text->FittedFontSize(rt->canvasRect().size(), text->context().comfort.textScale) * px;
                    if (item.fontSize < 1) continue;
                    item.fitsWidth = text->autoSize;
                    item.alignment = text->alignment;
                    item.verticalAlignment = text->verticalAlignment;
                    // The outline fades along with the text: an outline alpha of 0.5 on text at
                    // 0.5 is drawn at 0.25.
                    item.outlineColor = text->outlineColor.WithAlpha(text->outlineColor.a * item.color.a);
                    item.outlineWidth = text->outlineWidth * px;
                } else {
                    // Other kinds of graphic have no item kind, so they are skipped.
                    continue;
                }
                items.push_back(std::move(item));
            }
        });
    }
    return items;
}

}  // namespace engine
