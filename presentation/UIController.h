#pragma once

#include <functional>
#include <string>

#include "core/BusLink.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

namespace Quillmarch {

// Runs the game scene's screens: the title screen, the in-game screen with the level label and
// the small restart button, the won and lost screens, the loading cover over every level change,
// and the hidden debug screen. Every game button calls OnUIButtonPressed with its name; the
// press asks for an advert where the name calls for one, covers the screen and then moves the
// game on through the bus.
class UIController final : public engine::Component {
public:
    BusLink eventManager;
    float finishedAnimationDuration = 0.3f;
    engine::Handle<engine::GameObject> menuTitleScreen;
    engine::Handle<engine::GameObject> inGameScreen;
    engine::Handle<engine::RectTransform> levelFinishedImage;
    engine::Handle<engine::RectTransform> levelFailedImage;
    engine::Handle<engine::RectTransform> continueButton;
    engine::Handle<engine::RectTransform> restartSmallButton;
    engine::Handle<engine::Image> loadingScreen;
    engine::Handle<engine::Text> currentLevelLabel;
    engine::Handle<engine::RectTransform> restartLargeButton;
    engine::Handle<engine::GameObject> debugModeScreen;
    engine::Handle<engine::InputField> levelInputField;
    engine::Vec2 mainButtonEndSize{650, 150};
    engine::Vec2 statusEndSize{135, 135};
    engine::Vec2 restartEndPosition{100, -100};
    engine::Vec2 restartSmallPosition{-100, -100};

    static constexpr float LOADING_FADE_DURATION = 0.2f;
    static constexpr int TARGET_FRAMERATE = 60;

    void LevelLoaded(int id);
    // Play goes on in the level shown, after a loss was taken back: the end screen goes and the
    // small restart button comes back, with no cover.
    void ResumePlay();
    void OnLevelFinished();
    void OnLevelFailed();

    void OnUIButtonPressed(const std::string& state);
    void OnDebugButtonPressed();
    void OnDebugResetData();
    void OnDebugLoadLevel();
    void OnGameLoaded();

    // Hides the title screen and starts the level waiting behind it, unless it has started.
    void HideMainMenu();
    void RestartLevel();
    void FadeLoadingScreen(float toAlpha, float duration, std::function<void()> callback);
    void DoGameEndedScreen(engine::RectTransform* banner, engine::RectTransform* mainButton,
                           engine::RectTransform* secondaryButton);

    bool IsLoadingScreen() const { return _isLoadingScreen; }
    bool IsDebugMode() const { return _isDebugMode; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowInterstitial(const char* placement);
    void ResetEndScreens();
    // Moves the banner above the board and the button below it (or beside it), as they fit.
    void PlaceAroundBoard(engine::RectTransform* banner, engine::RectTransform* mainButton);

    bool _isLoadingScreen = false;
    bool _isDebugMode = false;
    // Subscribes each handler once; the subscriptions end in OnDestroy.
    void SubscribeToEvents();
};

}  // namespace Quillmarch
