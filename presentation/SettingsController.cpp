/*
 * Reads the settings from the prefs, each with its default, and carries them into the sound,
 * vibration and comfort parts of the context. The readers are static and need only a context, so a
 * setting can be asked for without this component. The on/off toggles kept in the prefs go through
 * Store, which saves, applies and redraws; consent is held by the advert service and takes its own
 * path.
 */
#include "presentation/SettingsController.h"

#include <algorithm>

#include "engine/Context.h"
#include "engine/platform/Page.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Quillmarch {

void SettingsController::Awake() {
    Apply(context());
    Refresh();
}

// A key never stored reads as 1, so sound is on until the player turns it off.
bool SettingsController::SoundOn(const engine::Context& context) { return context.prefs.GetInt(SOUND_KEY, 1) != 0; }

bool SettingsController::VibrationOn(const engine::Context& context) {
    return context.prefs.GetInt(VIBRATION_KEY, 1) != 0;
}

int SettingsController::MaxPixelRatio(const engine::Context& context) {
    constexpr int kDefault = 2;
    constexpr int kHighest = 4;
    // Whatever number is stored, the result stays usable: 0 becomes 1 and 9 becomes 4.
    return std::clamp(context.prefs.GetInt(PIXEL_RATIO_KEY, kDefault), 1, kHighest);
}

bool SettingsController::ReduceMotion(const engine::Context& context) {
    // Until the player toggles this, the system's preference is asked at each call; after that the
    // stored value wins.
    return context.prefs.GetInt(REDUCE_MOTION_KEY, engine::platform::PrefersReducedMotion() ? 1 : 0) != 0;
}

bool SettingsController::LargerText(const engine::Context& context) {
    return context.prefs.GetInt(LARGER_TEXT_KEY, 0) != 0;
}

bool SettingsController::ArrowPad(const engine::Context& context) {
    return context.prefs.GetInt(ARROW_PAD_KEY, 0) != 0;
}

// Sets both the on and the off values, so that turning a setting off undoes it: the text scale
// goes back to 1. The arrow buttons are not handled here but in Refresh.
void SettingsController::Apply(engine::Context& context) {
    context.audio.setMuted(!SoundOn(context));
    context.vibration.setEnabled(VibrationOn(context));
    context.comfort.reduceMotion = ReduceMotion(context);
    context.comfort.textScale = LargerText(context) ? LARGER_TEXT_SCALE : 1.0f;
}

void SettingsController::Open() {
    Refresh();
    if (engine::GameObject* p = panel.Get()) p->SetActive(true);
}

void SettingsController::Close() {
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
}

bool SettingsController::IsOpen() const {
    const engine::GameObject* p = panel.Get();
    return p && p->activeSelf();
}

void SettingsController::Store(const char* key, bool on) {
    engine::Context& ctx = context();
    // Written first, because Apply and Refresh read the prefs again rather than take the new
    // value.
    ctx.prefs.SetInt(key, on ? 1 : 0);
    ctx.prefs.Save();
    Apply(ctx);
    Refresh();
}

void SettingsController::ToggleSound() { Store(SOUND_KEY, !SoundOn(context())); }

void SettingsController::ToggleVibration() { Store(VIBRATION_KEY, !VibrationOn(context())); }

void SettingsController::ToggleReduceMotion() { Store(REDUCE_MOTION_KEY, !ReduceMotion(context())); }

void SettingsController::ToggleLargerText() { Store(LARGER_TEXT_KEY, !LargerText(context())); }

void SettingsController::ToggleArrowPad() { Store(ARROW_PAD_KEY, !ArrowPad(context())); }

void SettingsController::ToggleConsent() {
    engine::VendixService& vendix = context().vendix;
    // No answer yet counts as a no, so the first press allows it.
    vendix.SetConsent(!vendix.consent().value_or(false));
    context().prefs.Save();
    Refresh();
}

void SettingsController::Refresh() {
    const engine::Context& ctx = context();
    if (engine::Text* t = soundLabel.Get()) t->text = SoundOn(ctx) ? "SOUND: ON" : "SOUND: OFF";
    if (engine::Text* t = vibrationLabel.Get()) t->text = VibrationOn(ctx) ? "VIBRATION: ON" : "VIBRATION: OFF";
    if (engine::Text* t = motionLabel.Get()) t->text = ReduceMotion(ctx) ? "REDUCE MOTION: ON" : "REDUCE MOTION: OFF";
    if (engine::Text* t = textSizeLabel.Get()) t->text = LargerText(ctx) ? "LARGER TEXT: ON" : "LARGER TEXT: OFF";
    if (engine::Text* t = arrowPadLabel.Get()) t->text = ArrowPad(ctx) ? "ARROW BUTTONS: ON" : "ARROW BUTTONS: OFF";
    // This object is shown in the game, not in the panel, so Awake's call to Refresh is what sets
    // it at the start.
    if (engine::GameObject* pad = arrowPad.Get(); pad && pad->activeSelf() != ArrowPad(ctx))
        pad->SetActive(ArrowPad(ctx));
    if (engine::Text* t = consentLabel.Get()) {
        t->text = ctx.vendix.consent().value_or(false) ? "AD DATA: ALLOWED" : "AD DATA: NOT ALLOWED";
    }
}

}  // namespace Quillmarch
