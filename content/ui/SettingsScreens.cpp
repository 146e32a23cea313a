/*
 * Builds the pause overlay and the settings panel on one canvas of their own, then adds a gear to
 * the title screen and the arrow pad to the in-game screen. Both gears open the same panel through
 * SettingsController. Toggles start without words: their labels go to the controller, and their
 * rectangles go to SettingsCardLayout, which places them while the panel is open. The overlay and
 * the panel both start inactive, with their root objects stored in their controllers.
 */
#include "content/ui/SettingsScreens.h"

#include <string>

#include "content/ui/ArrowPad.h"
#include "content/ui/SettingsCardLayout.h"
#include "content/ui/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/PlayerInput.h"
#include "presentation/PauseOverlay.h"
#include "presentation/SettingsController.h"
#include "presentation/UIController.h"

namespace Quillmarch::content {

using namespace ui;

namespace {

// Binds a member function to a target held by handle. The check at press time makes the press do
// nothing if the target no longer exists.
template <class T, class F>
std::function<void()> Call(T& target, F f) {
    return [handle = engine::Handle<T>(&target), f] {
        if (handle) (handle.Get()->*f)();
    };
}

// A round button with a cog drawn from plain shapes: eight teeth round a ring.
engine::Button& Gear(engine::GameObject& parent, engine::Vec2 anchor, engine::Vec2 position,
                     SettingsController& settings) {
    engine::RectTransform& button = Element(parent, "SettingsButton", anchor, position, {140, 140});
    Paint(button, palette::kRim, engine::ImageShape::Circle);
    Paint(Fill(button.gameObject(), "Face", 6), {1, 1, 1, 0.92f}, engine::ImageShape::Circle).raycastTarget = false;
    engine::GameObject& cog = Fill(button.gameObject(), "Cog", 30).gameObject();
    // Each bar crosses the centre and so makes two opposite teeth; four bars at 0, 45, 90 and 135
    // degrees give all eight. They are 82 long against a wheel of 58, so each tooth stands out by
    // 12.
    for (int i = 0; i < 4; ++i) {
        engine::RectTransform& tooth = Element(cog, "Teeth", {0.5f, 0.5f}, {0, 0}, {22, 82});
        tooth.transform().setLocalEulerAngles({0, 0, 45.0f * static_cast<float>(i)});
        Paint(tooth, palette::kNavy, engine::ImageShape::RoundedRectangle, 4).raycastTarget = false;
    }
    Paint(Element(cog, "Wheel", {0.5f, 0.5f}, {0, 0}, {58, 58}), palette::kNavy, engine::ImageShape::Circle)
        .raycastTarget = false;
    Paint(Element(cog, "Hole", {0.5f, 0.5f}, {0, 0}, {24, 24}), {1, 1, 1, 1}, engine::ImageShape::Circle)
        .raycastTarget = false;
    // The rim is the only image here left open to presses, so the whole round button reacts as
    // one.
    auto& press = button.gameObject().AddComponent<engine::Button>();
    AddTapSound(press);
    press.onClick.AddListener(Call(settings, &SettingsController::Open));
    return press;
}

// Returns the empty label rather than the button, since the controller needs the label to write
// the setting's current state. The caption is made here, as MakeButton adds none for an empty
// string.
engine::Text& Toggle(engine::GameObject& card, const char* name, float y, std::function<void()> onClick) {
    engine::Button& button =
        MakeButton(card, name, {0.5f, 1}, {0, y}, {700, 140}, palette::kBlueDeep, "", std::move(onClick));
    engine::Text& label = Caption(*engine::RectTransform::Of(button.gameObject()), "", 60);
    // Clear of the button's rounded ends: the longest words shrink to fit between them.
    constexpr float kEnds = 36;
    // The caption is stretched over the button, so its width is relative: -72 leaves 628 of the
    // toggle's 700 units.
    engine::RectTransform::Of(label.gameObject())->sizeDelta.x = -2 * kEnds;
    return label;
}

// The sizes and heights written here match SettingsCardLayout's single column: 780 + 80 = 860
// wide, 450 + 6 * 170 = 1470 high, toggles from -280 down in steps of 170. Change both together,
// because the layout overwrites these values when it runs.
void BuildSettingsPanel(engine::GameObject& canvas, SettingsController& settings) {
    engine::RectTransform& shade = Fill(canvas, "SettingsPanel");
    Paint(shade, palette::kShade);
    engine::RectTransform& card = Element(shade.gameObject(), "Card", {0.5f, 0.5f}, {0, 0}, {860, 1470});
    Paint(card, palette::kPanel, engine::ImageShape::RoundedRectangle, 48);
    engine::GameObject& c = card.gameObject();
    Write(Element(c, "Title", {0.5f, 1}, {0, -110}, {800, 110}), "SETTINGS", 84);
    settings.soundLabel = &Toggle(c, "SoundToggle", -280, Call(settings, &SettingsController::ToggleSound));
    settings.vibrationLabel = &Toggle(c, "VibrationToggle", -450, Call(settings, &SettingsController::ToggleVibration));
    settings.consentLabel = &Toggle(c, "ConsentToggle", -620, Call(settings, &SettingsController::ToggleConsent));
    settings.motionLabel =
        &Toggle(c, "ReduceMotionToggle", -790, Call(settings, &SettingsController::ToggleReduceMotion));
    settings.textSizeLabel =
        &Toggle(c, "LargerTextToggle", -960, Call(settings, &SettingsController::ToggleLargerText));
    settings.arrowPadLabel = &Toggle(c, "ArrowPadToggle", -1130, Call(settings, &SettingsController::ToggleArrowPad));
    MakeButton(c, "CloseButton", {0.5f, 0}, {0, 130}, {700, 140}, palette::kGreen, "DONE",
               Call(settings, &SettingsController::Close));
    // The layout sits on the shade, so it is switched on and off with the panel.
    auto& layout = shade.gameObject().AddComponent<SettingsCardLayout>();
    layout.card = &card;
    // The order of this list decides each toggle's slot on the card. Every label must be set
    // before this point, as each one is dereferenced. A new toggle has to be added here as well,
    // or the layout will not move it.
    for (engine::Text* label :
         {settings.soundLabel.Get(), settings.vibrationLabel.Get(), settings.consentLabel.Get(),
          settings.motionLabel.Get(), settings.textSizeLabel.Get(), settings.arrowPadLabel.Get()}) {
        // Each caption fills its toggle.
        layout.toggles.emplace_back(engine::RectTransform::Of(*label->gameObject().parent()));
    }
    shade.gameObject().SetActive(false);
    settings.panel = &shade.gameObject();
}

// Builds the overlay with its own gear, so settings can be opened without resuming first.
void BuildPauseOverlay(engine::GameObject& canvas, PauseOverlay& pause, SettingsController& settings) {
    engine::RectTransform& shade = Fill(canvas, "PauseOverlay");
    // Takes every press, so that nothing under it reacts and no swipe starts; dark enough for
    // its words to read over the board.
    Paint(shade, palette::kShade.WithAlpha(0.78f));
    engine::GameObject& s = shade.gameObject();
    Write(Element(s, "Title", {0.5f, 0.5f}, {0, 330}, {900, 170}), "PAUSED", 140).outlineWidth = 8;
    MakeButton(s, "ResumeButton", {0.5f, 0.5f}, {0, 60}, {620, 170}, palette::kGreen, "RESUME",
               Call(pause, &PauseOverlay::Resume));
    Gear(s, {0.5f, 0.5f}, {0, -170}, settings);
    s.SetActive(false);
    pause.overlay = &s;
}

}  // namespace

void BuildSettingsScreens(engine::Scene& scene, UIController& ui, SettingsController& settings, PauseOverlay& pause) {
    engine::GameObject& canvas = MakeCanvas(scene, "SettingsCanvas", 50).gameObject();
    // The overlay goes first so that the settings panel, a later sibling, lies over it when opened
    // from the paused game.
    BuildPauseOverlay(canvas, pause, settings);
    BuildSettingsPanel(canvas, settings);
    // Top left, away from the in-game restart button's corner.
    if (engine::GameObject* title = ui.menuTitleScreen.Get()) Gear(*title, {0, 1}, {100, -100}, settings);
    engine::GameObject* inGame = ui.inGameScreen.Get();
    // The arrow pad needs both the in-game screen and the player's input; if either is absent,
    // settings.arrowPad is left as it was.
    if (auto* input = scene.FindComponent<PlayerInput>(true); inGame && input) {
        settings.arrowPad = &BuildArrowPad(*inGame, *input);
    }
}

}  // namespace Quillmarch::content
