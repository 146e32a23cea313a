/*
 * Builds the level select screen and the button on the title screen that opens it. The widgets
 * carry no state of their own: their labels start empty, their handles go into a
 * LevelSelectController, and each press calls back into that controller. The title screen must
 * exist and have a parent first, since the new screen is added beside it under that parent.
 */
#include "content/ui/LevelSelectScreen.h"

#include <string>

#include "content/ui/UiKit.h"
#include "core/LevelRecords.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/LevelSelectController.h"
#include "presentation/UIController.h"
#include "tilemap/LevelManager.h"

namespace Quillmarch::content {

using namespace ui;

namespace {

// Four cells of 190 with three gaps of 30 take 850 units, which fits the panel's width of 960.
constexpr int kColumns = 4;
constexpr float kCellSize = 190;
constexpr float kCellGap = 30;

// Wraps a call on the controller as a button listener. The handle is tested at each press, so a
// press does nothing once the controller is gone.
template <class F>
std::function<void()> Call(LevelSelectController& select, F f) {
    return [controller = engine::Handle<LevelSelectController>(&select), f] {
        if (controller) f(*controller.Get());
    };
}

// Builds one grid cell and records its parts in select.cells[index], which must already exist. The
// index is the cell's place on the page, counted from 0, while the object's name counts from 1.
void BuildCell(engine::GameObject& panel, LevelSelectController& select, std::size_t index) {
    const int column = static_cast<int>(index) % kColumns;
    const int row = static_cast<int>(index) / kColumns;
    const float step = kCellSize + kCellGap;
    // The 1.5 centres four columns, so it must change along with kColumns. Index 5 is column 1,
    // row 1, and lands at x = -0.5 * 220 = -110 and y = 330 - 220 = 110.
    const engine::Vec2 at{(static_cast<float>(column) - 1.5f) * step, 330 - static_cast<float>(row) * step};
    engine::Button& button =
        MakeButton(panel, "Level" + std::to_string(index + 1), {0.5f, 0.5f}, at, {kCellSize, kCellSize},
                   palette::kGreen, "", Call(select, [index](LevelSelectController& s) { s.CellPressed(index); }));
    engine::GameObject& root = button.gameObject();
    LevelSelectController::Cell& cell = select.cells[index];
    cell.root = &root;
    // MakeButton names the coloured image "Face"; the lookup relies on that name and its result is
    // used unchecked.
    cell.face = root.FindChild("Face")->GetComponent<engine::Image>();
    engine::Text& number = Write(Element(root, "Number", {0.5f, 0.5f}, {0, 22}, {kCellSize, 90}), "", 76);
    number.outlineWidth = 4;
    number.outlineColor = palette::kOutline;
    cell.number = &number;
    // Offsets count from the middle star, so three stars stand at x = -50, 0 and 50.
    for (std::size_t s = 0; s < cell.stars.size(); ++s) {
        engine::RectTransform& star = Element(root, "Star" + std::to_string(s + 1), {0.5f, 0},
                                              {(static_cast<float>(s) - 1.0f) * 50, 40}, {48, 48});
        engine::Image& image = Paint(star, palette::kWhite, engine::ImageShape::StarIcon);
        image.raycastTarget = false;
        cell.stars[s] = &image;
    }
    // Added last so that it lies over the number and the stars. It lets presses through, so a
    // locked cell still reports its press to the controller.
    engine::RectTransform& lock = Fill(root, "Lock", kRimWidth);
    Paint(lock, {0.05f, 0.06f, 0.14f, 0.55f}, engine::ImageShape::RoundedRectangle, 36).raycastTarget = false;
    cell.lock = &lock.gameObject();
}

}  // namespace

void AddLevelSelect(engine::Scene& scene) {
    UIController* screens = scene.FindComponent<UIController>(true);
    engine::GameObject* title = screens ? screens->menuTitleScreen.Get() : nullptr;
    if (!title || !title->parent()) return;
    auto& select = scene.CreateObject("LevelSelectController").AddComponent<LevelSelectController>();
    select.screens = screens;
    select.levels = scene.FindComponent<LevelManager>(true);
    select.records = scene.FindComponent<LevelRecords>(true);

    MakeButton(*title, "LevelsButton", {0.5f, 0.16f}, {0, 190}, {420, kMinTouchSize}, palette::kNavy, "LEVELS",
               Call(select, [](LevelSelectController& s) { s.Open(); }), 60);

    // Over the title screen, on the same canvas.
    engine::RectTransform& screen = Fill(*title->parent(), "LevelSelectScreen");
    Paint(screen, palette::kShade);
    engine::RectTransform& panel = Element(screen.gameObject(), "Panel", {0.5f, 0.5f}, {0, 0}, {960, 1400});
    Paint(panel, palette::kPanel, engine::ImageShape::RoundedRectangle, 40);
    engine::GameObject& p = panel.gameObject();
    engine::Text& chapter = Write(Element(p, "Chapter", {0.5f, 1}, {0, -90}, {880, 110}), "", 80, palette::kOrange);
    chapter.autoSize = true;
    select.chapterLabel = &chapter;
    // Three rows fit above the page buttons. A fourth would reach down to y = -425 from the
    // panel's centre, past the buttons' top edge at -377.
    for (std::size_t i = 0; i < select.cells.size(); ++i) BuildCell(p, select, i);
    select.pageLabel = &Write(Element(p, "Page", {0.5f, 0}, {0, 260}, {300, 80}), "", 52, palette::kSoftWhite);
    MakeButton(p, "PreviousPage", {0.5f, 0}, {-330, 260}, {200, kMinTouchSize}, palette::kNavy, "<",
               Call(select, [](LevelSelectController& s) { s.PreviousPage(); }), 70);
    MakeButton(p, "NextPage", {0.5f, 0}, {330, 260}, {200, kMinTouchSize}, palette::kNavy, ">",
               Call(select, [](LevelSelectController& s) { s.NextPage(); }), 70);
    MakeButton(p, "BackButton", {0.5f, 0}, {0, 110}, {560, kMinTouchSize}, palette::kRed, "BACK",
               Call(select, [](LevelSelectController& s) { s.Close(); }), 60);
    // Hidden only once it is fully built; the screen starts closed.
    screen.gameObject().SetActive(false);
    select.selectScreen = &screen.gameObject();
}

}  // namespace Quillmarch::content
