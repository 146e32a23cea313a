/*
 * Covers the screen while levels change and shows the matching end screen when one is won or lost.
 * A button press starts a fade of the cover, and the fade's callback raises the bus event that
 * starts or restarts the level; a later OnLevelLoaded event reaches LevelLoaded, which writes the
 * label, resets the end screens and fades the cover out. _isLoadingScreen ties these together: it
 * is set during either fade and while the cover stays up, and OnUIButtonPressed ignores presses
 * for as long. OnLevelFinished and OnLevelFailed run the same animation with the two large buttons
 * swapped.
 */
#include "presentation/UIController.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "core/PlayerData.h"
#include "core/VendixApp.h"
#include "engine/Context.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "presentation/BoardFrame.h"
#include "tilemap/LevelManager.h"

namespace Quillmarch {

namespace {

// A decimal 32-bit integer with white space around it and an optional sign; none otherwise.
std::optional<std::int32_t> ParseLevelNumber(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // std::from_chars reads a leading minus but no plus, so the plus is taken off by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12a" stops at the a and gives none, while " 12 " was
    // trimmed and gives 12. 3000000000 does not fit 32 bits, so it sets the error and gives none.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void UIController::Awake() {
    eventManager.Take(*this);
    context().screen.orientation = engine::ScreenOrientation::Portrait;
    context().screen.targetFrameRate = TARGET_FRAMERATE;
    SubscribeToEvents();
}

void UIController::Start() { FadeLoadingScreen(0, LOADING_FADE_DURATION, {}); }

void UIController::OnDestroy() { eventManager.EndSubscriptions(); }

void UIController::SubscribeToEvents() {
    eventManager.On(&EventManager::OnLevelLoaded, this, &UIController::LevelLoaded);
    eventManager.On(&EventManager::OnLevelFinished, this, &UIController::OnLevelFinished);
    eventManager.On(&EventManager::OnLevelFailed, this, &UIController::OnLevelFailed);
}

void UIController::ShowInterstitial(const char* placement) {
    // Whether an advert was shown makes no difference: the game goes on at once.
    context().vendix.ShowInterstitial(placement);
}

void UIController::OnUIButtonPressed(const std::string& state) {
    if (state.empty() || _isLoadingScreen) return;
    if (state == "Play") {
        FadeLoadingScreen(1, LOADING_FADE_DURATION, [this] { HideMainMenu(); });
    } else if (state == "Restart" || state == "Continue") {
        ShowInterstitial(state == "Restart" ? VendixApp::AD_INTERSTITIAL_LEVEL_FAILED
                                            : VendixApp::AD_INTERSTITIAL_LEVEL_COMPLETED);
        FadeLoadingScreen(1, LOADING_FADE_DURATION, [this] { RestartLevel(); });
    } else if (state == "InGameRestart") {
        ShowInterstitial(VendixApp::AD_INTERSTITIAL_LEVEL_RESTART);
        const GameState gameState = eventManager.Ask(&EventManager::OnGetGameState);
        // Once the level has ended, or before it starts, this button does not restart it.
        if (gameState == GameState::Playing || gameState == GameState::Moving) {
            FadeLoadingScreen(1, LOADING_FADE_DURATION, [this] { RestartLevel(); });
        }
    }
}

void UIController::HideMainMenu() {
    // From the callers here this runs when the cover has finished fading in, so the title screen
    // disappears behind it.
    if (engine::GameObject* title = menuTitleScreen.Get()) title->SetActive(false);
    // A debug jump from the title screen has started its level already; starting it again would
    // report it twice and spawn a second set of armies over the first.
    if (eventManager.Ask(&EventManager::OnGetGameState) == GameState::Menu)
        eventManager.Raise(&EventManager::OnStartGame);
    FadeLoadingScreen(0, LOADING_FADE_DURATION, {});
}

// Leaves the cover up. LevelLoaded fades it out, and until then _isLoadingScreen stays true and
// game buttons do nothing.
void UIController::RestartLevel() { eventManager.Raise(&EventManager::OnRestartGame); }

void UIController::OnGameLoaded() { FadeLoadingScreen(0, LOADING_FADE_DURATION, {}); }

// Fades the cover to `toAlpha`, where 1 hides the game and 0 reveals it, then runs `callback`,
// which may be empty.
void UIController::FadeLoadingScreen(float toAlpha, float duration, std::function<void()> callback) {
    _isLoadingScreen = true;
    engine::Image* cover = loadingScreen.Get();
    if (!cover) {
        // Without a cover there is nothing to wait for.
        _isLoadingScreen = toAlpha == 1;
        if (callback) callback();
        return;
    }
    // The fade starts from the opposite end whatever the alpha was, so a fade out begins fully
    // opaque even if the cover was clear.
    cover->setAlpha(toAlpha == 0 ? 1.0f : 0.0f);
    scene().tweens().KillTarget(*cover);
    engine::FadeTo(*cover, toAlpha, duration)
        .OnComplete([self = engine::Handle<UIController>(this), toAlpha, callback = std::move(callback)] {
            if (!self) return;
            // The flag is settled before the callback runs, because the callback may start another
            // fade, as HideMainMenu does, and that fade sets the flag again.
            self->_isLoadingScreen = toAlpha == 1;
            if (callback) callback();
        });
}

void UIController::LevelLoaded(int /*id*/) {
    const int won = eventManager.Ask(&EventManager::OnGetTotalLevelsFinished);
    // A level played again from the level select goes by its own number.
    const auto* levels = scene().FindComponent<LevelManager>();
    // Outside a replay the label comes from the count of finished levels, not from the id passed
    // in.
    const std::optional<int> replaying = levels ? levels->Replaying() : std::nullopt;
    if (engine::Text* label = currentLevelLabel.Get()) {
        label->text = "Level " + std::to_string(replaying ? *replaying : LevelNumberAfter(won));
    }
    ResetEndScreens();
    FadeLoadingScreen(0, LOADING_FADE_DURATION, {});
}

void UIController::ResumePlay() { ResetEndScreens(); }

// Puts the end screens back to their collapsed state. Each tween is killed before its value is
// set; one still running would write over the reset on its next update.
void UIController::ResetEndScreens() {
    engine::TweenEngine& tweens = scene().tweens();
    for (engine::RectTransform* banner : {levelFinishedImage.Get(), levelFailedImage.Get()}) {
        if (!banner) continue;
        tweens.KillTarget(*banner);
        banner->sizeDelta = {0, 150};
    }
    for (engine::RectTransform* button : {continueButton.Get(), restartLargeButton.Get()}) {
        if (!button) continue;
        tweens.KillTarget(*button);
        button->sizeDelta = {0, 0};
        button->gameObject().SetActive(false);
    }
    if (engine::RectTransform* restart = restartSmallButton.Get()) {
        tweens.KillTarget(*restart);
        restart->anchoredPosition = restartSmallPosition;
    }
}

void UIController::OnLevelFinished() {
    DoGameEndedScreen(levelFinishedImage.Get(), continueButton.Get(), restartLargeButton.Get());
}

void UIController::OnLevelFailed() {
    DoGameEndedScreen(levelFailedImage.Get(), restartLargeButton.Get(), continueButton.Get());
}

// Animates the end of a level; `mainButton` grows into view and `secondaryButton` is hidden. Any
// of the three may be null and is then left out.
void UIController::DoGameEndedScreen(engine::RectTransform* banner, engine::RectTransform* mainButton,
                                     engine::RectTransform* secondaryButton) {
    engine::TweenEngine& tweens = scene().tweens();
    const float d = finishedAnimationDuration;
    PlaceAroundBoard(banner, mainButton);
    if (secondaryButton) secondaryButton->gameObject().SetActive(false);
    if (banner) {
        tweens.KillTarget(*banner);
        // OutBack grows a little past the end size and settles back; InBack on the small restart
        // button first pulls away from its goal.
        engine::SizeTo(*banner, statusEndSize, d).SetEase(engine::Ease::OutBack);
    }
    if (mainButton) {
        mainButton->gameObject().SetActive(true);
        tweens.KillTarget(*mainButton);
        engine::SizeTo(*mainButton, mainButtonEndSize, d).SetEase(engine::Ease::OutBack);
    }
    if (engine::RectTransform* restart = restartSmallButton.Get()) {
        tweens.KillTarget(*restart);
        engine::AnchorPosTo(*restart, restartEndPosition, d).SetEase(engine::Ease::InBack);
    }
}

void UIController::PlaceAroundBoard(engine::RectTransform* banner, engine::RectTransform* mainButton) {
    const engine::Camera* camera = engine::Camera::Main(scene());
    // Either element can supply the canvas, so a missing banner does not keep the button from
    // being placed.
    engine::RectTransform* any = banner ? banner : mainButton;
    const engine::Canvas* canvas = any ? any->canvas() : nullptr;
    if (!camera || !canvas) return;
    const std::optional<engine::Rect> board = BoardOnCanvas(eventManager, *camera, *canvas);
    if (!board) return;
    EndScreenSizes sizes;
    // The end sizes are used because the elements are still collapsed when they are placed, and
    // their current sizes would leave no room for the growth.
    sizes.icon = statusEndSize.y;
    sizes.button = mainButtonEndSize;
    const EndScreenPlaces places = PlaceEndScreens(*board, canvas->size(), sizes);
    if (banner) banner->anchoredPosition = places.banner;
    if (mainButton) mainButton->anchoredPosition = places.mainButton;
}

void UIController::OnDebugButtonPressed() {
    _isDebugMode = !_isDebugMode;
    if (engine::GameObject* screen = debugModeScreen.Get()) screen->SetActive(_isDebugMode);
}

void UIController::OnDebugResetData() {
    if (!_isDebugMode) return;
    // The data is reset before the restart is raised, so whatever the restart reads is already the
    // cleared data.
    eventManager.Raise(&EventManager::OnResetPlayerData);
    eventManager.Raise(&EventManager::OnRestartGame);
}

void UIController::OnDebugLoadLevel() {
    if (!_isDebugMode) return;
    const engine::InputField* field = levelInputField.Get();
    if (!field) return;
    const std::optional<std::int32_t> n = ParseLevelNumber(field->text);
    // n - 2 must stay a 32-bit number too.
    if (!n || *n < std::numeric_limits<std::int32_t>::min() + 2) return;
    // The finished count goes out before the load because LevelLoaded asks for it when it writes
    // the label. For an input of 5 the count becomes 3 and level 5 is loaded.
    eventManager.Raise(&EventManager::OnSetTotalLevelsFinished, *n - 2);
    eventManager.Raise(&EventManager::OnForceLoadLevel, *n);
    const engine::GameObject* title = menuTitleScreen.Get();
    // Only a jump from the title screen needs the cover here, to take the title away behind it.
    if (title && title->activeSelf()) FadeLoadingScreen(1, LOADING_FADE_DURATION, [this] { HideMainMenu(); });
}

}  // namespace Quillmarch
