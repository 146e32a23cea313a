/*
 * Paints the UI draw list over the finished picture, in list order, with depth testing off so that
 * later items cover earlier ones. Images gather in the shared shape batch, while each text is
 * drawn at once, so the batch is flushed before every text and once more at the end. Both kinds
 * use the same pixel projection and the same per-item turn and mirroring.
 */
#include "engine/render/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/FittedText.h"
#include "engine/render/Shaders.h"
#include "engine/render/ShapeBatch.h"
#include "engine/render/TextDrawer.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

int ShapeCode(ImageShape shape) {
    switch (shape) {
        case ImageShape::Rectangle:
            return shaders::kShapeRect;
        case ImageShape::RoundedRectangle:
            return shaders::kShapeRoundedRect;
        case ImageShape::Circle:
            return shaders::kShapeEllipse;
        case ImageShape::Ring:
            return shaders::kShapeRing;
        case ImageShape::HandPointer:
            return shaders::kShapeHand;
        case ImageShape::RestartIcon:
            return shaders::kShapeRestart;
        case ImageShape::PlayIcon:
            return shaders::kShapePlay;
        case ImageShape::StarIcon:
            return shaders::kShapeStar;
        case ImageShape::CheckIcon:
            return shaders::kShapeCheck;
        case ImageShape::CrossIcon:
            return shaders::kShapeCross;
    }
    // Reached only by a value outside the cases above, which then draws as a plain rectangle.
    return shaders::kShapeRect;
}

// Mirrors and turns the drawing about the element's centre, as the layout asks.
Mat4 ItemTransform(const UiDrawItem& item) {
    if (!item.mirroredX && !item.mirroredY && std::fabs(item.rotation) < 1e-4f) return Mat4::Identity();
    const Vec2 c = item.fullRect.center();
    const Quat turn = Quat::AngleAxis(item.rotation, Vec3::Forward());
    // Applied right to left: centre to the origin, mirror, turn, move back. Mirrored in x about
    // centre (100, 50), the point (120, 50) goes to 20, -20, then (80, 50).
    return Mat4::Translation({c.x, c.y, 0}) * Mat4::Rotation(turn) *
           Mat4::Scale({item.mirroredX ? -1.0f : 1.0f, item.mirroredY ? -1.0f : 1.0f, 1}) *
           Mat4::Translation({-c.x, -c.y, 0});
}

}  // namespace

int UiPainter::Draw(const Scene& scene, int width, int height) {
    const std::vector<UiDrawItem> items = CollectUiDrawList(scene);
    if (items.empty()) return 0;
    const Mat4 screen = Mat4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source factor of one expects colours already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Font& font = _text.font();
    for (const UiDrawItem& item : items) {
        const Mat4 model = ItemTransform(item);
        if (item.kind == UiDrawItem::Kind::Image) {
            ShapeInstance s = MakeShape(model, item.rect.x, item.rect.y, item.rect.width, item.rect.height, item.color,
                                        ShapeCode(item.shape), item.cornerRadius, item.lineWidth);
            // The quad keeps item.rect while the shape spans fullRect, so an item whose rect is
            // smaller shows a cut piece of its shape, not a squeezed whole.
            s.shape[0] = item.fullRect.x;
            s.shape[1] = item.fullRect.y;
            s.shape[2] = item.fullRect.width;
            s.shape[3] = item.fullRect.height;
            _shapes.Add(s);
            continue;
        }
        // Images listed before this text must reach the screen first, or they would cover it.
        _shapes.Flush(screen);
        const TextAlign align = item.alignment == TextAlignment::Left    ? TextAlign::Left
                                : item.alignment == TextAlignment::Right ? TextAlign::Right
                                                                         : TextAlign::Center;
        const TextLayout layout = font.Layout(item.text, align);
        const Rect& r = item.fullRect;
        const float x = align == TextAlign::Left    ? r.x
                        : align == TextAlign::Right ? r.x + r.width
                                                    : r.x + r.width * 0.5f;
        const float fontSize = FittedFontSize(item, font);
        // Each line takes one font size of height. For a box from y = 100 to 160 and two lines at
        // size 20, the block is 40 and its top lies at 160, 140 or 150 for top, bottom or middle.
        const float block = static_cast<float>(layout.lines) * fontSize;
        const float top = item.verticalAlignment == TextVerticalAlignment::Top ? r.y + r.height
                          : item.verticalAlignment == TextVerticalAlignment::Bottom
                              ? r.y + block
                              : r.y + r.height * 0.5f + block * 0.5f;
        const Mat4 matrix = screen * model * Mat4::Translation({x, top, 0}) * Mat4::Scale({fontSize, fontSize, 1});
        // Converts the outline from pixels to em: 2 pixels at size 20 give 0.1. A zero size would
        // divide by zero, so it gets no outline.
        const float outlineEm = fontSize > 0 ? item.outlineWidth / fontSize : 0;
        _text.Draw(layout, matrix, item.color, item.outlineColor, outlineEm);
    }
    // Draws the images that follow the last text, which would otherwise stay in the shared batch.
    _shapes.Flush(screen);
    // Depth writes must be on again before the next depth clear, because glClear obeys the mask.
    glDepthMask(GL_TRUE);
    return static_cast<int>(items.size());
}

}  // namespace engine
