/*
 * Lays out four round buttons around one point and turns each tap into a unit direction for the
 * swipe input, using the same table entry for a button's place and its move.
 */
#include "content/ui/ArrowPad.h"

#include "content/ui/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "player/PlayerInput.h"

namespace Quillmarch::content {

using namespace ui;

engine::GameObject& BuildArrowPad(engine::GameObject& inGameScreen, PlayerInput& input) {
    // A thumb's width apart, clear of the screen's corner.
    constexpr float kStep = kMinTouchSize + 24;
    // One step out to a button's centre, half a button to its edge, then 40 units of margin to the
    // screen's edge.
    constexpr float kFromCorner = kStep + kMinTouchSize * 0.5f + 40;
    // The pad has no size, so the buttons' middle anchors all fall on this one point.
    engine::RectTransform& pad = Element(inGameScreen, "ArrowPad", {1, 0}, {-kFromCorner, kFromCorner}, {0, 0});
    struct Arrow {
        const char* name;
        engine::Vec2 direction;
        float degrees;  // the triangle points right unturned
    };
    constexpr Arrow kArrows[] = {
        {"ArrowUp", {0, 1}, 90}, {"ArrowDown", {0, -1}, -90}, {"ArrowLeft", {-1, 0}, 180}, {"ArrowRight", {1, 0}, 0}};
    for (const Arrow& a : kArrows) {
        engine::RectTransform& button =
            Element(pad.gameObject(), a.name, {0.5f, 0.5f}, a.direction * kStep, {kMinTouchSize, kMinTouchSize});
        PaintRoundButton(button);
        engine::RectTransform& icon = Fill(button.gameObject(), "Icon", 36);
        icon.transform().setLocalEulerAngles({0, 0, a.degrees});
        Paint(icon, palette::kNavy, engine::ImageShape::PlayIcon).raycastTarget = false;
        auto& press = button.gameObject().AddComponent<engine::Button>();
        AddTapSound(press);
        // The handle is checked on each tap, so a tap after the input is gone does nothing.
        press.onClick.AddListener([player = engine::Handle<PlayerInput>(&input), dir = a.direction] {
            if (player) player->OnArrowPressed(dir);
        });
    }
    pad.gameObject().SetActive(false);
    return pad.gameObject();
}

}  // namespace Quillmarch::content
