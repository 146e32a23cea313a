/*
 * Runs the real screens and game state machine over the fake levels, and checks how UIController
 * turns buttons and game events into fades, adverts, restarts and debug loads. A press goes
 * through the pointer or straight to the controller; the loading cover fades in, its callback
 * changes the game, and the cover fades out again. Presses made while the cover is up are ignored,
 * so the tests wait for the opening fade before they begin. Results are read from the screen
 * objects, the advert list and the counters in FakeLevels.
 */
#include "presentation/UIController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/GameScreens.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "presentation/PresentationScene.h"

namespace Quillmarch {
namespace {

using engine::Vec2;

// The screens on their canvas, with the controller bound to them, over the fake levels.
struct UiScene : testsupport::PresentationScene {
    UiScene() {
        Build([this] {
            ui = &Add<UIController>("UIController");
            content::BuildGameScreens(scene(), *ui);
        });
    }

    float CoverAlpha() { return ui->loadingScreen->alpha(); }
    const std::vector<std::string>& Adverts() { return context.vendix.interstitialsShown(); }
    // Looks at the whole chain of parents, so a button that is active itself but sits under a
    // hidden screen counts as not shown.
    bool Shown(const engine::Handle<engine::RectTransform>& r) { return r->gameObject().activeInHierarchy(); }
    // Presses the button named `name` in the scene through the pointer, as a finger would.
    void Tap(const char* name) {
        engine::GameObject* button = scene().Find(name);
        // A failed ASSERT returns from Tap only: the test is marked failed, but its caller carries
        // on.
        ASSERT_NE(button, nullptr) << name;
        const Vec2 at = engine::RectTransform::Of(*button)->screenRect().center();
        context.input.pointer.SetPosition(at);
        // Press and release each get their own frame, otherwise the event system would never see
        // the pointer down.
        context.input.pointer.SetPressed(true);
        Step();
        context.input.pointer.SetPressed(false);
        Step();
    }
    void Start() {
        Tap("PlayButton");
        // Long enough for the cover to fade in, start the level and fade out again, so that the
        // next press is accepted.
        Advance(0.5f);
    }

    UIController* ui = nullptr;
};

class UIControllerTest : public ::testing::Test, protected UiScene {
protected:
    UIControllerTest() { Advance(0.3f); }  // the opening fade-out is over
};

void ExpectSize(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(UIController, TheCoverFadesOutWhenTheSceneOpensAndButtonsWaitForIt) {
    UiScene s;
    s.Step();
    EXPECT_TRUE(s.ui->IsLoadingScreen());
    EXPECT_GT(s.CoverAlpha(), 0.5f);
    s.ui->OnUIButtonPressed("Play");  // during the fade: ignored
    s.Advance(0.25f);
    EXPECT_FALSE(s.ui->IsLoadingScreen());
    EXPECT_FLOAT_EQ(s.CoverAlpha(), 0.0f);
    EXPECT_TRUE(s.ui->menuTitleScreen->activeSelf());
    // Checked after the fade has ended, which shows that the early press was dropped and not kept
    // for later.
    EXPECT_EQ(s.levels->starts, 0);
}

TEST_F(UIControllerTest, PlayCoversTheScreenThenHidesTheTitleAndStartsTheLevel) {
    EXPECT_EQ(State(), GameState::Menu);
    Tap("PlayButton");
    Advance(0.1f);
    EXPECT_TRUE(ui->menuTitleScreen->activeSelf());  // still fading in
    EXPECT_EQ(levels->starts, 0);
    Advance(0.15f);
    EXPECT_FALSE(ui->menuTitleScreen->activeSelf());
    EXPECT_EQ(levels->starts, 1);
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_TRUE(ui->IsLoadingScreen());  // now fading out
    Advance(0.25f);
    EXPECT_FALSE(ui->IsLoadingScreen());
    EXPECT_FLOAT_EQ(CoverAlpha(), 0.0f);
    EXPECT_TRUE(Adverts().empty());
}

// The second tap arrives while the cover from the first is still fading in.
TEST_F(UIControllerTest, ContinuePressedTwiceAsksForOneAdvertAndOneRestart) {
    Start();
    bus->LevelFinishedEvent();
    Advance(0.4f);
    ASSERT_TRUE(Shown(ui->continueButton));
    Tap("ContinueButton");
    Tap("ContinueButton");
    Advance(0.3f);
    EXPECT_EQ(Adverts(), std::vector<std::string>{"ad_interstitial_level_completed"});
    EXPECT_EQ(levels->restarts, 1);
    // One load came when the scene opened, the other from the restart.
    EXPECT_EQ(levels->loads, 2);
    EXPECT_EQ(State(), GameState::Playing);
}

TEST(UIController, EachButtonAsksForItsAdvertAndRestartsOnlyWhenItMay) {
    struct Case {
        const char* name;
        // A pointer to the event to raise; null leaves the level in play.
        void (EventManager::*outcome)();  // how the level ended first, if it did
        const char* advert;
        int restarts;
    };
    // The advert depends on the button alone, the restart also on the state: InGameRestart asks
    // for its advert after a win or a loss too, but restarts only a level still in play. Unknown
    // and empty names do nothing.
    const Case cases[] = {
        {"Restart", &EventManager::LevelFailedEvent, "ad_interstitial_level_failed", 1},
        {"Continue", &EventManager::LevelFinishedEvent, "ad_interstitial_level_completed", 1},
        {"InGameRestart", nullptr, "ad_interstitial_level_restart", 1},
        {"InGameRestart", &EventManager::LevelFailedEvent, "ad_interstitial_level_restart", 0},
        {"InGameRestart", &EventManager::LevelFinishedEvent, "ad_interstitial_level_restart", 0},
        {"Unknown", nullptr, nullptr, 0},
        {"", nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        UiScene s;
        UIController* controller = s.ui;
        s.Advance(0.3f);
        controller->OnUIButtonPressed("Play");
        s.Advance(0.5f);
        // The parentheses are needed because a call binds tighter than `->*`.
        if (c.outcome) (s.bus->*c.outcome)();
        // Read after the outcome event, so a press that must not restart is compared with the
        // ended state and not with Playing.
        const GameState before = s.State();
        controller->OnUIButtonPressed(c.name);
        s.Advance(0.5f);
        SCOPED_TRACE(std::string(c.name) + " in state " + std::to_string(static_cast<int>(before)));
        const auto& adverts = s.context.vendix.interstitialsShown();
        if (c.advert) {
            EXPECT_EQ(adverts, std::vector<std::string>{c.advert});
        } else {
            EXPECT_TRUE(adverts.empty());
        }
        EXPECT_EQ(s.levels->restarts, c.restarts);
        EXPECT_FALSE(controller->IsLoadingScreen());
        EXPECT_EQ(s.State(), c.restarts ? GameState::Playing : before);
    }
}

TEST_F(UIControllerTest, AFadeOutStartedDuringAFadeInDropsTheFadeInsCallback) {
    int called = 0;
    ui->FadeLoadingScreen(1, UIController::LOADING_FADE_DURATION, [&] { ++called; });
    Advance(0.1f);
    const float midway = CoverAlpha();
    EXPECT_GT(midway, 0.1f);
    EXPECT_LT(midway, 1.0f);
    // The new fade starts from full cover, not from the midway value: the alpha jumps to 1 at once
    // and then falls to 0. The first fade's callback must not run even after that time has passed.
    ui->FadeLoadingScreen(0, UIController::LOADING_FADE_DURATION, {});
    EXPECT_FLOAT_EQ(CoverAlpha(), 1.0f);
    EXPECT_TRUE(ui->IsLoadingScreen());
    Advance(0.25f);
    EXPECT_EQ(called, 0);
    EXPECT_FLOAT_EQ(CoverAlpha(), 0.0f);
    EXPECT_FALSE(ui->IsLoadingScreen());
}

TEST_F(UIControllerTest, TheLabelShowsTheLevelsWonPlusOne) {
    for (int won : {0, 4}) {
        levels->won = won;
        // The level id stays 7 while the label changes from 1 to 5, so the number comes from the
        // count of wins and not from the id.
        bus->LevelLoadedEvent(7);
        EXPECT_EQ(ui->currentLevelLabel->text, "Level " + std::to_string(won + 1));
    }
    // With nobody left to answer, the label reads 0 and not 1, which tells a missing answer apart
    // from zero wins.
    bus->OnGetTotalLevelsFinished.Unsubscribe(levels, &testsupport::FakeLevels::Won);
    bus->LevelLoadedEvent(7);
    EXPECT_EQ(ui->currentLevelLabel->text, "Level 0");
}

TEST_F(UIControllerTest, TheEndScreensGrowTheirBannerAndButtonAndTheNextLevelResetsThem) {
    Start();
    bus->LevelFinishedEvent();
    Advance(0.15f);
    EXPECT_GT(ui->levelFinishedImage->sizeDelta.x, 0.0f);
    EXPECT_LT(ui->levelFinishedImage->sizeDelta.x, 135.0f + 30.0f);  // out-back overshoots a little
    Advance(0.2f);
    ExpectSize(ui->levelFinishedImage->sizeDelta, ui->statusEndSize);
    // The banner of the other outcome keeps its closed size: no width, but its full height.
    ExpectSize(ui->levelFailedImage->sizeDelta, {0, 150});
    EXPECT_TRUE(Shown(ui->continueButton));
    ExpectSize(ui->continueButton->sizeDelta, ui->mainButtonEndSize);
    EXPECT_FALSE(Shown(ui->restartLargeButton));
    ExpectSize(ui->restartSmallButton->anchoredPosition, ui->restartEndPosition);

    // No frame runs between this event and the checks, so the reset has to happen within the event
    // and not as an animation.
    bus->LevelLoadedEvent(2);
    ExpectSize(ui->levelFinishedImage->sizeDelta, {0, 150});
    EXPECT_FALSE(Shown(ui->continueButton));
    ExpectSize(ui->continueButton->sizeDelta, {0, 0});
    ExpectSize(ui->restartSmallButton->anchoredPosition, ui->restartSmallPosition);

    // Failing straight after the reset swaps the roles and shows that nothing of the win screen is
    // left over.
    bus->LevelFailedEvent();
    Advance(0.35f);
    ExpectSize(ui->levelFailedImage->sizeDelta, ui->statusEndSize);
    ExpectSize(ui->levelFinishedImage->sizeDelta, {0, 150});
    EXPECT_TRUE(Shown(ui->restartLargeButton));
    EXPECT_FALSE(Shown(ui->continueButton));
}

TEST_F(UIControllerTest, TheDebugLoadTakesADecimalLevelNumberOnlyInDebugMode) {
    // A valid number, so only the missing debug mode can be the reason it is refused.
    ui->levelInputField->text = " 12 ";
    ui->OnDebugLoadLevel();
    EXPECT_TRUE(levels->forcedLoads.empty());

    ui->OnDebugButtonPressed();
    ASSERT_TRUE(ui->debugModeScreen->activeSelf());
    // Blank text, letters, trailing characters and inner spaces are refused. 99999999999 doesn't
    // fit an int; -2147483647 does, but the total set is the level less two, as 12 gives 10, and
    // that would overflow.
    for (const char* bad : {"", "  ", "abc", "12a", "1 2", "99999999999", "-2147483647"}) {
        ui->levelInputField->text = bad;
        ui->OnDebugLoadLevel();
    }
    // The streamed value is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(levels->forcedLoads.empty()) << levels->forcedLoads.front();

    ui->levelInputField->text = " 12 ";
    ui->OnDebugLoadLevel();
    EXPECT_EQ(levels->totalsSet, std::vector<int>{10});
    EXPECT_EQ(levels->forcedLoads, std::vector<int>{12});
    Advance(0.25f);  // the title screen was up, so the level starts too
    EXPECT_FALSE(ui->menuTitleScreen->activeSelf());
    EXPECT_EQ(levels->starts, 1);

    // A leading plus sign is accepted, as the spaces around 12 were.
    ui->levelInputField->text = "+7";
    ui->OnDebugLoadLevel();
    EXPECT_EQ(levels->forcedLoads, (std::vector<int>{12, 7}));
    EXPECT_EQ(levels->starts, 1);  // the title screen is gone: no second start
}

TEST_F(UIControllerTest, TheDebugScreenOpensByLongPressOrKeyAndResetsWithoutAdvert) {
    // Outside debug mode the reset does nothing.
    ui->OnDebugResetData();
    EXPECT_EQ(levels->resets, 0);

    engine::GameObject& label = ui->currentLevelLabel->gameObject();
    context.input.pointer.SetPosition(engine::RectTransform::Of(label)->screenRect().center());
    context.input.pointer.SetPressed(true);
    // The press is held for 1.1 seconds without moving before it is let go, which makes it a long
    // press and not a tap.
    Advance(1.1f);
    context.input.pointer.SetPressed(false);
    Step();
    EXPECT_TRUE(ui->IsDebugMode());
    EXPECT_TRUE(ui->debugModeScreen->activeSelf());

    Tap("ResetButton");
    EXPECT_EQ(levels->resets, 1);
    // The reset restarts the level as the restart buttons do, but asks for no advert.
    EXPECT_EQ(levels->restarts, 1);
    EXPECT_TRUE(context.vendix.interstitialsShown().empty());

    // One frame down and one up make a single key press, which here closes the screen the long
    // press opened.
    context.input.keyboard.SetKey(engine::Key::Tab, true);
    Step();
    context.input.keyboard.SetKey(engine::Key::Tab, false);
    Step();
    EXPECT_FALSE(ui->IsDebugMode());
    EXPECT_FALSE(ui->debugModeScreen->activeSelf());
}

}  // namespace
}  // namespace Quillmarch
