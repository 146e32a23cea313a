/*
 * Builds the game's screens in code on one shared canvas and stores their parts in the UI and
 * tutorial controllers. Taps travel back through small callbacks that hold a handle to the
 * controller, so they do nothing once it is gone. Later screens lie over earlier ones, which makes
 * the order of the build calls part of the design. Code that reads the controllers' screen fields,
 * such as the screen curtain's setup, has to run after these builders.
 */
#include "content/ui/GameScreens.h"

#include <string>

#include "content/ui/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LongPressTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "presentation/TutorialController.h"
#include "presentation/UIController.h"

namespace Quillmarch::content {

using namespace ui;

namespace {

constexpr const char* kGameCanvas = "GameCanvas";

// The tutorial and the other screens are built by separate calls; whichever comes first makes the
// canvas and the other finds it by name. Another object with this name would be taken for it.
engine::GameObject& GameCanvas(engine::Scene& scene) {
    if (engine::GameObject* existing = scene.Find(kGameCanvas)) return *existing;
    return MakeCanvas(scene, kGameCanvas, 0).gameObject();
}

// Every game button sends its name to the controller, as long as the controller lives.
std::function<void()> Press(UIController& ui, std::string name) {
    // The name is all the controller learns about the button, so the small restart sends
    // "InGameRestart" and the large one "Restart" to be told apart.
    return [controller = engine::Handle<UIController>(&ui), name = std::move(name)] {
        if (controller) controller->OnUIButtonPressed(name);
    };
}

// For handlers that take no arguments: `f` is a pointer to a member function, such as
// &UIController::OnDebugLoadLevel, called on the controller if it still exists.
template <class F>
std::function<void()> Call(UIController& ui, F f) {
    return [controller = engine::Handle<UIController>(&ui), f] {
        if (controller) (controller.Get()->*f)();
    };
}

void Outline(engine::Text& text, float width) {
    text.outlineWidth = width;
    text.outlineColor = palette::kOutline;
}

void BuildTitleScreen(engine::GameObject& canvas, UIController& ui) {
    engine::RectTransform& screen = Fill(canvas, "MenuTitleScreen");
    // The level label stays within reach under the shade, for the debug screen's long press.
    Paint(screen, palette::kShade).raycastTarget = false;
    engine::Text& title =
        Write(Element(screen.gameObject(), "Title", {0.5f, 0.86f}, {0, 0}, {920, 200}), "QUILLMARCH", 150);
    title.autoSize = true;
    Outline(title, 8);
    // Above the board, which takes at most the middle half of the screen's height.
    Outline(Write(Element(screen.gameObject(), "Tagline", {0.5f, 0.86f}, {0, -140}, {1000, 80}),
                  "Swipe. Merge. Win the battle.", 52, palette::kSoftWhite),
            4);
    MakeButton(screen.gameObject(), "PlayButton", {0.5f, 0.16f}, {0, 0}, {560, 180}, palette::kGreen, "PLAY",
               Press(ui, "Play"), 90);
    // The screen is left active, so it shows from the start unless something else hides it.
    ui.menuTitleScreen = &screen.gameObject();
}

void BuildInGameScreen(engine::GameObject& canvas, UIController& ui) {
    engine::RectTransform& screen = Fill(canvas, "InGameScreen");
    // Narrow enough to keep a thumb's gap from the corner buttons on a 390 dp phone; a longer
    // number runs past its box, which only its long press keeps to.
    engine::RectTransform& label =
        Element(screen.gameObject(), "CurrentLevelLabel", {0.5f, 1}, {0, -110}, {340, kMinTouchSize});
    engine::Text& text = Write(label, "Level 1", 76);
    text.followsTextScale = true;
    Outline(text, 5);
    // The hidden way into the debug screen on a touch screen.
    text.raycastTarget = true;
    // The same handler serves the Tab key and the debug panel's CLOSE button, so it has to cope
    // with the screen being either open or shut.
    label.gameObject().AddComponent<engine::LongPressTrigger>().onLongPress.AddListener(
        Call(ui, &UIController::OnDebugButtonPressed));

    // The position is read from the controller once, here; changing the field later does not move
    // the button by itself.
    engine::RectTransform& restart = Element(screen.gameObject(), "RestartSmallButton", {1, 1}, ui.restartSmallPosition,
                                             {kMinTouchSize, kMinTouchSize});
    PaintRoundButton(restart);
    // The icon lets touches through to the round button beneath it, which is the part that carries
    // the listener.
    Paint(Fill(restart.gameObject(), "Icon", 26), palette::kNavy, engine::ImageShape::RestartIcon).raycastTarget =
        false;
    auto& restartButton = restart.gameObject().AddComponent<engine::Button>();
    AddTapSound(restartButton);
    restartButton.onClick.AddListener(Press(ui, "InGameRestart"));

    ui.inGameScreen = &screen.gameObject();
    ui.currentLevelLabel = &text;
    ui.restartSmallButton = &restart;
}

// Makes a result banner with a height but no width, so nothing of it shows until its width is set.
// At 150 wide it is a full circle, with a 90 unit icon inside the 30 unit inset.
engine::RectTransform& Banner(engine::GameObject& parent, const std::string& name, engine::Color color,
                              engine::ImageShape icon, const std::string& caption) {
    // Above the grid, with the main button below it, so the board stays in view.
    engine::RectTransform& banner = Element(parent, name, {0.5f, 0.5f}, {0, 470}, {0, 150});
    Paint(banner, color, engine::ImageShape::Circle).raycastTarget = false;
    Paint(Fill(banner.gameObject(), "Icon", 30), palette::kWhite, icon).raycastTarget = false;
    // Five banners wide, so the caption grows with the banner and is gone while it is.
    engine::RectTransform& line = Element(banner.gameObject(), "Caption", {0.5f, 1}, {0, 40}, {0, 110});
    // The anchors run from two widths left of the banner to two widths right of it: at 150 wide
    // the line spans 750 units, and at 0 it has none. The line's own width must stay 0, as it
    // would be added to that span.
    line.anchorMin = {-2, 1};
    line.anchorMax = {3, 1};
    // Pivoting on the bottom edge keeps the caption 40 units above the banner, with its height
    // going upwards.
    line.pivot = {0.5f, 0};
    engine::Text& text = Write(line, caption, 96);
    text.autoSize = true;
    text.followsTextScale = true;
    Outline(text, 6);
    return banner;
}

// Makes the button under a banner with no size and switched off; to show it, it must be both
// activated and given a size.
engine::RectTransform& EndButton(engine::GameObject& parent, const std::string& name, engine::Color color,
                                 const std::string& caption, std::function<void()> onClick) {
    engine::Button& button =
        MakeButton(parent, name, {0.5f, 0.5f}, {0, -380}, {0, 0}, color, caption, std::move(onClick));
    button.gameObject().SetActive(false);
    return *engine::RectTransform::Of(button.gameObject());
}

// Both banners share one place and so do both buttons, so only one result can be shown at a time.
// The parent stays active, as its parts are hidden one by one through zero size or being inactive.
void BuildEndScreens(engine::GameObject& canvas, UIController& ui) {
    engine::RectTransform& screens = Fill(canvas, "EndScreens");
    engine::GameObject& root = screens.gameObject();
    ui.levelFinishedImage =
        &Banner(root, "LevelFinishedImage", palette::kGreen, engine::ImageShape::CheckIcon, "LEVEL COMPLETE!");
    ui.levelFailedImage =
        &Banner(root, "LevelFailedImage", palette::kRed, engine::ImageShape::CrossIcon, "LEVEL FAILED");
    ui.continueButton = &EndButton(root, "ContinueButton", palette::kGreen, "CONTINUE", Press(ui, "Continue"));
    ui.restartLargeButton = &EndButton(root, "RestartLargeButton", palette::kOrange, "RESTART", Press(ui, "Restart"));
}

void BuildDebugScreen(engine::GameObject& canvas, UIController& ui) {
    engine::RectTransform& screen = Fill(canvas, "DebugModeScreen");
    // Unlike the title's shade, this one keeps catching touches, so they do not reach the screens
    // under it.
    Paint(screen, palette::kShade);
    engine::RectTransform& panel = Element(screen.gameObject(), "Panel", {0.5f, 0.5f}, {0, 0}, {880, 1520});
    Paint(panel, palette::kPanel, engine::ImageShape::RoundedRectangle, 40);
    engine::GameObject& p = panel.gameObject();
    Write(Element(p, "Title", {0.5f, 1}, {0, -90}, {800, 100}), "DEBUG", 80, palette::kOrange);

    engine::RectTransform& box = Element(p, "LevelInputField", {0.5f, 1}, {0, -240}, {600, 130});
    Paint(box, palette::kNavy, engine::ImageShape::RoundedRectangle, 24);
    auto& field = box.gameObject().AddComponent<engine::InputField>();
    field.contentType = engine::InputContentType::IntegerNumber;
    // Seven digits reach 9,999,999 at most, which fits a 32-bit integer.
    field.characterLimit = 7;
    field.textComponent = &Write(Fill(box.gameObject(), "Text", 16), "", 70);
    field.placeholder = &Write(Fill(box.gameObject(), "Placeholder", 16), "Level number", 56, {1, 1, 1, 0.4f});

    // A keypad, for devices without a keyboard; keys a thumb's width apart (8 dp and more).
    const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "<", "0", "C"};
    // Three keys to a row, counted from the top left: "5" has index 4, so column 0 and row 1 put
    // it at x 0, y -550, and "<" has index 9, at x -200, y -850. Columns 200 apart leave 24 units
    // between keys 176 wide.
    for (int i = 0; i < 12; ++i) {
        const float x = static_cast<float>(i % 3 - 1) * 200;
        const int row = i / 3;
        const float y = -400 - static_cast<float>(row) * 150;
        const std::string key = keys[i];
        // Each key's callback owns a copy of its label and decides by it: "<" deletes one
        // character, "C" clears the field, and a digit is added at the end.
        MakeButton(p, "Key" + key, {0.5f, 1}, {x, y}, {176, kMinTouchSize}, {1, 1, 1, 0.14f}, key,
                   [f = engine::Handle<engine::InputField>(&field), key] {
                       if (!f) return;
                       if (key == "<") {
                           f->Backspace();
                       } else if (key == "C") {
                           f->SetText("");
                       } else {
                           f->Append(key);
                       }
                   });
    }
    // The three buttons are placed from the panel's bottom edge, 160 apart; at 130 tall that
    // leaves 30 units between them.
    MakeButton(p, "LoadButton", {0.5f, 0}, {0, 490}, {640, 130}, palette::kGreen, "LOAD LEVEL",
               Call(ui, &UIController::OnDebugLoadLevel));
    MakeButton(p, "ResetButton", {0.5f, 0}, {0, 330}, {640, 130}, palette::kRed, "RESET PROGRESS",
               Call(ui, &UIController::OnDebugResetData));
    MakeButton(p, "CloseButton", {0.5f, 0}, {0, 170}, {640, 130}, palette::kNavy, "CLOSE",
               Call(ui, &UIController::OnDebugButtonPressed));

    // Hidden only once it is complete; the controller keeps the pointers it needs to open it and
    // read the number.
    screen.gameObject().SetActive(false);
    ui.debugModeScreen = &screen.gameObject();
    ui.levelInputField = &field;
}

}  // namespace

void BuildGameScreens(engine::Scene& scene, UIController& ui) {
    engine::GameObject& canvas = GameCanvas(scene);
    // The title has to come after the in-game screen to shade it, the loading cover after both to
    // hide them, and the debug screen last to stay on top of everything here.
    BuildInGameScreen(canvas, ui);
    BuildEndScreens(canvas, ui);
    BuildTitleScreen(canvas, ui);
    engine::RectTransform& cover = Fill(canvas, "LoadingScreen");
    engine::Image& coverImage = Paint(cover, palette::kNavy);
    // The cover hides what is under it but does not stop touches.
    coverImage.raycastTarget = false;
    ui.loadingScreen = &coverImage;
    BuildDebugScreen(canvas, ui);

    // The debug screen's key on a desktop.
    EnsureEventSystem(scene).onKeyPressed.AddListener(
        [controller = engine::Handle<UIController>(&ui)](engine::Key key) {
            // Other keys are ignored here.
            if (controller && key == engine::Key::Tab) controller->OnDebugButtonPressed();
        });
}

void BuildTutorialScreen(engine::Scene& scene, TutorialController& tutorial) {
    engine::GameObject& canvas = GameCanvas(scene);
    engine::RectTransform& screen = Fill(canvas, "TutorialScreen");
    auto& group = screen.gameObject().AddComponent<engine::CanvasGroup>();
    // Hidden by transparency, with the object left active; touches pass through to the board even
    // while it is shown, so the player can make the swipe being taught.
    group.alpha = 0;
    group.blocksRaycasts = false;
    engine::GameObject& s = screen.gameObject();

    // Under the grid, in the lower part of the screen.
    const auto marker = [&s](const char* name, engine::Vec2 position) {
        // A marker is an empty, sizeless element: only its position matters, and it is laid out
        // with the screen like the text and the hand.
        return engine::Handle<engine::RectTransform>(&Element(s, name, {0.5f, 0.5f}, position, {0, 0}));
    };
    // The first two points lie level, 520 units apart; the other two lie one above the other, 300
    // apart, for a vertical path.
    tutorial.waypoint1 = marker("Waypoint1", {-260, -700});
    tutorial.waypoint2 = marker("Waypoint2", {260, -700});
    tutorial.waypoint3 = marker("Waypoint3", {0, -860});
    tutorial.waypoint4 = marker("Waypoint4", {0, -560});
    // The first text place coincides with the fourth waypoint; the second is 140 units higher.
    tutorial.textPosition1 = marker("TextPosition1", {0, -560});
    tutorial.textPosition2 = marker("TextPosition2", {0, -420});

    engine::Text& text = Write(Element(s, "TutorialText", {0.5f, 0.5f}, {0, -560}, {1000, 100}), "", 60);
    text.autoSize = true;
    text.followsTextScale = true;
    Outline(text, 5);
    // The hand starts on the first waypoint and the text above on the first text place; keep these
    // numbers in step with the markers.
    engine::RectTransform& pointer = Element(s, "TutorialPointer", {0.5f, 0.5f}, {-260, -700}, {200, 200});
    // The hand points along the swipe; mirroring it vertically turns it the other way.
    pointer.transform().setLocalEulerAngles({0, 0, -90});
    Paint(pointer, palette::kWhite, engine::ImageShape::HandPointer).raycastTarget = false;

    tutorial.tutorialScreen = &s;
    tutorial.tutorialGroup = &group;
    tutorial.tutorialText = &text;
    tutorial.tutorialPointer = &pointer;
}

}  // namespace Quillmarch::content
