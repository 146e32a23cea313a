#include "presentation/SettingsController.h"

#include <algorithm>

#include "engine/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Quillmarch {

void SettingsController::Awake() {
    Apply(context());
    Refresh();
}

bool SettingsController::SoundOn(const engine::Context& context) { return context.prefs.GetInt(SOUND_KEY, 1) != 0; }

bool SettingsController::VibrationOn(const engine::Context& context) {
    return context.prefs.GetInt(VIBRATION_KEY, 1) != 0;
}

int SettingsController::MaxPixelRatio(const engine::Context& context) {
    constexpr int kDefault = 2;
    constexpr int kHighest = 4;
    return std::clamp(context.prefs.GetInt(PIXEL_RATIO_KEY, kDefault), 1, kHighest);
}

void SettingsController::Apply(engine::Context& context) {
    context.audio.setMuted(!SoundOn(context));
    context.vibration.setEnabled(VibrationOn(context));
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
    ctx.prefs.SetInt(key, on ? 1 : 0);
    ctx.prefs.Save();
    Apply(ctx);
    Refresh();
}

void SettingsController::ToggleSound() { Store(SOUND_KEY, !SoundOn(context())); }

void SettingsController::ToggleVibration() { Store(VIBRATION_KEY, !VibrationOn(context())); }

void SettingsController::ToggleConsent() {
    engine::VendixService& vendix = context().vendix;
    vendix.SetConsent(!vendix.consent().value_or(false));
    context().prefs.Save();
    Refresh();
}

void SettingsController::Refresh() {
    const engine::Context& ctx = context();
    if (engine::Text* t = soundLabel.Get()) t->text = SoundOn(ctx) ? "SOUND: ON" : "SOUND: OFF";
    if (engine::Text* t = vibrationLabel.Get()) t->text = VibrationOn(ctx) ? "VIBRATION: ON" : "VIBRATION: OFF";
    if (engine::Text* t = consentLabel.Get()) {
        t->text = ctx.vendix.consent().value_or(false) ? "AD DATA: ALLOWED" : "AD DATA: NOT ALLOWED";
    }
}

}  // namespace Quillmarch
