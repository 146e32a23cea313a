#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Context;
class GameObject;
class Text;
}  // namespace engine

namespace Quillmarch {

// The player's settings: sound and vibration, each on or off, kept in the prefs, and the advert
// service's consent, asked at the first launch and changeable here. Applied to the game when the
// component wakes and on every change.
class SettingsController final : public engine::Component {
public:
    static constexpr const char* SOUND_KEY = "SoundOn";
    static constexpr const char* VIBRATION_KEY = "VibrationOn";
    // The highest pixel ratio a browser draws the game at (1 to 4; 2 unless set): a sharper
    // picture on a fast phone, at the cost of frames on a slow one.
    static constexpr const char* PIXEL_RATIO_KEY = "MaxPixelRatio";

    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::Text> soundLabel;
    engine::Handle<engine::Text> vibrationLabel;
    engine::Handle<engine::Text> consentLabel;

    void Open();
    void Close();
    bool IsOpen() const;
    void ToggleSound();
    void ToggleVibration();
    void ToggleConsent();

    static bool SoundOn(const engine::Context& context);
    static bool VibrationOn(const engine::Context& context);
    static int MaxPixelRatio(const engine::Context& context);
    // Mutes the sound and stops the vibration as the stored settings say.
    static void Apply(engine::Context& context);

protected:
    void Awake() override;

private:
    void Store(const char* key, bool on);
    void Refresh();
};

}  // namespace Quillmarch
