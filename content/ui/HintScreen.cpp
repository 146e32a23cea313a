/*
 * Builds the hint's widgets on the in-game screen and hands them to a HintController created here.
 * The UI controller and its in-game screen must already exist; without them the code returns
 * before it creates anything. The bulb is the one widget that takes presses, and it passes them to
 * the controller. The bulb, the arrow and the no-win message all start inactive.
 */
#include "content/ui/HintScreen.h"

#include "content/ui/UiKit.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/HintController.h"
#include "presentation/TutorialController.h"
#include "presentation/UIController.h"

namespace Quillmarch::content {

using namespace ui;

namespace {

constexpr engine::Color kArrowColor{1.0f, 0.84f, 0.2f, 0.9f};

}  // namespace

void AddHint(engine::Scene& scene, HintSearchFactory search) {
    UIController* screens = scene.FindComponent<UIController>(true);
    engine::GameObject* inGame = screens ? screens->inGameScreen.Get() : nullptr;
    if (!inGame) return;
    auto& hint = scene.CreateObject("HintController").AddComponent<HintController>();
    hint.searchFactory = std::move(search);
    hint.tutorial = scene.FindComponent<TutorialController>(true);

    // Across from the restart button, as large as any other button.
    engine::RectTransform& bulb =
        Element(*inGame, "HintButton", {0, 1}, {kMinTouchSize * 0.5f + 40, -110}, {kMinTouchSize, kMinTouchSize});
    PaintRoundButton(bulb);
    // The glass and the base are decoration lying over the button, so both let presses through to
    // the bulb beneath.
    engine::RectTransform& glass = Element(bulb.gameObject(), "Glass", {0.5f, 0.5f}, {0, 10}, {70, 70});
    engine::Image& glassImage = Paint(glass, {1, 0.84f, 0.2f, 1}, engine::ImageShape::Circle);
    glassImage.raycastTarget = false;
    engine::RectTransform& base = Element(bulb.gameObject(), "Base", {0.5f, 0.5f}, {0, -36}, {34, 22});
    Paint(base, palette::kNavy, engine::ImageShape::RoundedRectangle, 6).raycastTarget = false;
    auto& button = bulb.gameObject().AddComponent<engine::Button>();
    AddTapSound(button);
    button.onClick.AddListener([&hint] { hint.OnBulbPressed(); });

    // The shaft spans x from -140 to 40 and the head from 10 to 150, so they overlap by 30 units
    // and leave no gap. Unrotated, the arrow has its head on the right.
    engine::RectTransform& arrow = Element(*inGame, "HintArrow", {0.5f, 0.5f}, {0, 0}, {300, 160});
    engine::RectTransform& shaft = Element(arrow.gameObject(), "Shaft", {0.5f, 0.5f}, {-50, 0}, {180, 56});
    Paint(shaft, kArrowColor).raycastTarget = false;
    engine::RectTransform& head = Element(arrow.gameObject(), "Head", {0.5f, 0.5f}, {80, 0}, {140, 160});
    Paint(head, kArrowColor, engine::ImageShape::PlayIcon).raycastTarget = false;
    arrow.gameObject().SetActive(false);

    // Below the level's number, over the top of the board's view.
    engine::Text& noWin = Write(Element(*inGame, "HintNoWin", {0.5f, 1}, {0, -230}, {960, 90}), hint.noWinRestartText,
                                56, palette::kOrange);
    noWin.autoSize = true;
    noWin.outlineWidth = 4;
    noWin.outlineColor = palette::kOutline;
    noWin.gameObject().SetActive(false);

    // The controller reaches the widgets through these fields, so a widget replaced above must be
    // stored here too.
    hint.bulbButton = &bulb.gameObject();
    hint.bulbGlass = &glassImage;
    hint.arrow = &arrow;
    hint.arrowShaft = &shaft;
    hint.arrowHead = &head;
    hint.noWinLabel = &noWin;
    bulb.gameObject().SetActive(false);
}

}  // namespace Quillmarch::content
