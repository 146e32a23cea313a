/*
 * Builds the controls for taking moves back and hands them to a controller that already stands in
 * the scene. AddUndoControls first links that controller to the screens, hints and records, then
 * hangs buttons and labels under objects the UI controller holds. Every press, by button or key,
 * ends in OnUndoPressed, which decides whether anything can be taken back. Texts, star colours and
 * visibility are only given starting values here; the controller changes them through the handles
 * it is given.
 */
#include "content/ui/UndoScreen.h"

#include <string>

#include "content/ui/UiKit.h"
#include "content/undo/UndoController.h"
#include "core/LevelRecords.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "presentation/HintController.h"
#include "presentation/UIController.h"

namespace Quillmarch::content {

using namespace ui;

namespace {

// The weak handle is tested at each press, so a button that outlives the controller does nothing.
std::function<void()> Undo(UndoController& undo) {
    return [controller = engine::Handle<UndoController>(&undo)] {
        if (controller) controller->OnUndoPressed();
    };
}

}  // namespace

// Without a controller or an in-game screen nothing is built. The lost and won parts are skipped
// separately when their own anchor button is missing. Nothing here looks for controls already
// made, so call it once for a scene.
void AddUndoControls(engine::Scene& scene) {
    auto* undo = scene.FindComponent<UndoController>(true);
    UIController* screens = scene.FindComponent<UIController>(true);
    engine::GameObject* inGame = screens ? screens->inGameScreen.Get() : nullptr;
    if (!undo || !inGame) return;
    undo->screens = screens;
    undo->hint = scene.FindComponent<HintController>(true);
    undo->records = scene.FindComponent<LevelRecords>(true);

    // Left of the small restart button, as large; the restart arrow turned the other way.
    const engine::Vec2 restart = screens->restartSmallPosition;
    // The offset is one button width plus a gap of 30: were kMinTouchSize 120 and the restart
    // button at x -100, this one would stand at -250.
    engine::RectTransform& button = Element(*inGame, "UndoButton", {1, 1}, {restart.x - kMinTouchSize - 30, restart.y},
                                            {kMinTouchSize, kMinTouchSize});
    PaintRoundButton(button);
    engine::RectTransform& icon = Fill(button.gameObject(), "Icon", 26);
    Paint(icon, palette::kNavy, engine::ImageShape::RestartIcon).raycastTarget = false;
    icon.transform().setLocalScale({-1, 1, 1});
    auto& press = button.gameObject().AddComponent<engine::Button>();
    AddTapSound(press);
    press.onClick.AddListener(Undo(*undo));
    undo->undoButton = &button.gameObject();

    engine::RectTransform& moves = Element(*inGame, "MovesLabel", {0.5f, 1}, {0, -200}, {400, 70});
    engine::Text& text = Write(moves, "0", 52, palette::kSoftWhite);
    text.outlineWidth = 4;
    text.outlineColor = palette::kOutline;
    undo->movesLabel = &text;

    // Under the lost screen's "Restart", growing with it.
    if (engine::RectTransform* restartLarge = screens->restartLargeButton.Get()) {
        engine::Button& end = MakeButton(restartLarge->gameObject(), "UndoLargeButton", {0.5f, 0}, {0, 0}, {0, 0},
                                         palette::kNavy, "UNDO", Undo(*undo), 60);
        engine::RectTransform& rect = *engine::RectTransform::Of(end.gameObject());
        // The size comes from the anchors alone, as fractions of the parent. Under a restart
        // button of 600 by 200 this one is 360 by 170, starting 40 below its bottom edge.
        rect.anchorMin = {0.2f, -1.05f};
        rect.anchorMax = {0.8f, -0.2f};
        end.gameObject().SetActive(false);
        undo->undoEndButton = &end.gameObject();
    }

    // Under the won screen's "Continue": the stars, then the moves against par.
    if (engine::RectTransform* next = screens->continueButton.Get()) {
        for (int i = 0; i < 3; ++i) {
            // The middle star is centred: x runs -130, 0, 130, and a width of 110 leaves 20
            // between neighbours.
            engine::RectTransform& star = Element(next->gameObject(), "Star" + std::to_string(i + 1), {0.5f, 0},
                                                  {static_cast<float>(i - 1) * 130, -90}, {110, 110});
            engine::Image& image = Paint(star, palette::kWhite, engine::ImageShape::StarIcon);
            image.raycastTarget = false;
            undo->wonStars[static_cast<std::size_t>(i)] = &image;
        }
        engine::Text& line =
            Write(Element(next->gameObject(), "WonMovesLabel", {0.5f, 0}, {0, -190}, {700, 70}), "", 52);
        line.outlineWidth = 4;
        line.outlineColor = palette::kOutline;
        undo->wonMovesLabel = &line;
    }

    // Keys work whether or not a button is showing, so the checks in OnUndoPressed must not rely
    // on the buttons being hidden.
    EnsureEventSystem(scene).onKeyPressed.AddListener(
        [controller = engine::Handle<UndoController>(undo)](engine::Key key) {
            if (controller && (key == engine::Key::Z || key == engine::Key::Backspace)) controller->OnUndoPressed();
        });
}

}  // namespace Quillmarch::content
