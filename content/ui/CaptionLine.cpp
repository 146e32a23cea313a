/*
 * Hangs a hidden text line on the in-game screen and hands it to a new controller.
 */
#include "content/ui/CaptionLine.h"

#include "content/ui/UiKit.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/CaptionController.h"
#include "presentation/UIController.h"

namespace Quillmarch::content {

using namespace ui;

void AddCaption(engine::Scene& scene) {
    UIController* screens = scene.FindComponent<UIController>(true);
    engine::GameObject* inGame = screens ? screens->inGameScreen.Get() : nullptr;
    // The screens must be built before this runs; without them no caption is made.
    if (!inGame) return;
    // Under the level label and the moves, above the board.
    engine::RectTransform& line = Element(*inGame, "CaptionLine", {0.5f, 1}, {0, -300}, {1040, 90});
    engine::Text& text = Write(line, "", 52, palette::kWhite);
    text.autoSize = true;
    text.outlineWidth = 5;
    text.outlineColor = palette::kOutline;
    // Only the line is switched off: the controller sits on an object of its own, which stays
    // active.
    line.gameObject().SetActive(false);
    auto& captions = scene.CreateObject("CaptionController").AddComponent<CaptionController>();
    captions.captionRoot = &line.gameObject();
    captions.captionText = &text;
}

}  // namespace Quillmarch::content
