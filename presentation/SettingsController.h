#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Context;
class GameObject;
class Text;
}  // namespace engine

namespace Quillmarch {

// The player's settings: sound and vibration, less motion, larger text and the arrow buttons,
// each on or off, kept in the prefs, and the advert service's consent, asked at the first launch
// and changeable here. Applied to the game when the
// component wakes and on every change.
class SettingsController final : public engine::Component {
public:
    static constexpr const char* SOUND_KEY = "SoundOn";
    static constexpr const char* VIBRATION_KEY = "VibrationOn";
    // The highest pixel ratio a browser draws the game at (1 to 4; 2 unless set): a sharper
    // picture on a fast phone, at the cost of frames on a slow one.
    static constexpr const char* PIXEL_RATIO_KEY = "MaxPixelRatio";
    // Comfort: less motion (unset: as the system asks), larger labels, and arrow buttons on the
    // screen for players who cannot swipe.
    static constexpr const char* REDUCE_MOTION_KEY = "ReduceMotion";
    static constexpr const char* LARGER_TEXT_KEY = "LargerText";
    static constexpr const char* ARROW_PAD_KEY = "ArrowPad";
    static constexpr float LARGER_TEXT_SCALE = 1.3f;

    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::Text> soundLabel;
    engine::Handle<engine::Text> vibrationLabel;
    engine::Handle<engine::Text> consentLabel;
    engine::Handle<engine::Text> motionLabel;
    engine::Handle<engine::Text> textSizeLabel;
    engine::Handle<engine::Text> arrowPadLabel;
    // The in-game arrow buttons, shown while the setting is on.
    engine::Handle<engine::GameObject> arrowPad;

    void Open();
    void Close();
    bool IsOpen() const;
    void ToggleSound();
    void ToggleVibration();
    void ToggleConsent();
    void ToggleReduceMotion();
    void ToggleLargerText();
    void ToggleArrowPad();

    static bool SoundOn(const engine::Context& context);
    static bool VibrationOn(const engine::Context& context);
    static int MaxPixelRatio(const engine::Context& context);
    static bool ReduceMotion(const engine::Context& context);
    static bool LargerText(const engine::Context& context);
    static bool ArrowPad(const engine::Context& context);
    // Mutes the sound, stops the vibration and sets the comfort settings as the stored settings say.
    static void Apply(engine::Context& context);

protected:
    void Awake() override;

private:
    void Store(const char* key, bool on);
    void Refresh();
};

}  // namespace Quillmarch
