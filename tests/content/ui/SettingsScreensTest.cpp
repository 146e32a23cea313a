/*
 * Uses the pause, settings, title and advert screens as a player with a phone would. Phone boots
 * the game on an upright screen, by default with a small level playing, and Tap sends scripted
 * presses to named elements. The tests read back what changed: the clock's scale, stored
 * preferences, audio, vibration and layout rectangles. Comparing Armies() before and after a
 * gesture tells whether it got through to the level. Scripted input and new layouts need frames to
 * take effect, so steps come between an action and its check.
 */
#include "content/ui/SettingsScreens.h"

#include <gtest/gtest.h>

#include "app/PlayButton.h"
#include "content/Game.h"
#include "content/looks/Palette.h"
#include "engine/Context.h"
#include "engine/render/FittedText.h"
#include "engine/render/Font.h"
#include "engine/render/GameFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiEventSystem.h"
#include "presentation/PauseOverlay.h"
#include "presentation/SettingsController.h"
#include "presentation/UIController.h"
#include "support/PlayFixture.h"
#include "tilemap/GroundColorsSettings.h"

namespace Quillmarch {
namespace {

// In a walled corridor three soldiers stand four cells from a single enemy, so one move right
// wins. The advert and arrow button tests rely on that move being open.
constexpr const char* kLevel = "# # # # # # #\n# P3 - - - E1 #\n# # # # # # #";

// The real game scene on a phone-sized screen, a small level playing.
struct Phone : testsupport::PlayFixture {
    explicit Phone(bool play = true) {
        // The size is set before the boot, so the scene is first laid out for it. Tests that
        // change it later step a frame before they read any rectangle.
        context.screen.width = 1080;
        context.screen.height = 1920;
        if (play) {
            EXPECT_EQ(Play(kLevel), "");
        } else {
            EXPECT_EQ(Boot(), "");
        }
        Step(20);  // the cover has faded
    }
    // The object at "name" or "name/child/...", the first name searched through the scene.
    engine::GameObject* Lookup(const std::string& path) {
        // For "SettingsPanel/Card/CloseButton" the scene is searched for "SettingsPanel", then
        // "Card" and "CloseButton" are each looked up under the object before. A missing name
        // gives null. A path is needed where a name occurs twice: "SettingsButton" is on the title
        // and in the pause overlay.
        std::size_t slash = path.find('/');
        engine::GameObject* object = scene().Find(path.substr(0, slash));
        while (object && slash != std::string::npos) {
            const std::size_t next = path.find('/', slash + 1);
            // On the last name `next` is npos, which makes the length huge; substr cuts it at the
            // end of the string. `slash` then becomes npos and ends the loop.
            object = object->FindChild(path.substr(slash + 1, next - slash - 1));
            slash = next;
        }
        return object;
    }
    // A tap on the centre of the named element, through the real pointer.
    void Tap(const char* name) {
        engine::GameObject* object = Lookup(name);
        ASSERT_NE(object, nullptr) << name;
        // A press at a hidden element's place would go to whatever else is there, and the test
        // would go on with the wrong result.
        ASSERT_TRUE(object->activeInHierarchy()) << name;
        const engine::Vec2 at = engine::RectTransform::Of(*object)->screenRect().center();
        // A drag that ends where it began is a tap. The steps after it give the press and release
        // frames to arrive in.
        context.input.scriptedPointer.Drag(at, at);
        Step(4);
    }
    SettingsController& settings() { return Find<SettingsController>(); }
    // The object must exist, as the result of the lookup is dereferenced unchecked. Tests that
    // want to report a missing one call Lookup and assert.
    engine::GameObject& Named(const char* name) { return *Lookup(name); }
};

TEST(PauseScreen, EscapeShowsItSwipesWaitNowhereAndResumeGoesOn) {
    Phone phone;
    const auto before = phone.Armies();
    phone.bus().SetTimescaleEvent();  // Escape
    phone.Step();
    EXPECT_TRUE(phone.Named("PauseOverlay").activeSelf());
    // A drag across the lower screen, clear of the buttons.
    phone.context.input.scriptedPointer.Drag({300, 300}, {800, 300}, 3);
    phone.Step(6);
    EXPECT_EQ(phone.context.clock.timeScale(), 0.0f);
    phone.Tap("ResumeButton");
    EXPECT_EQ(phone.context.clock.timeScale(), 1.0f);
    EXPECT_FALSE(phone.Named("PauseOverlay").activeSelf());
    // A swipe made under the pause screen must not be kept for later either. Settling after the
    // resume gives a stored one time to play out before the armies are compared.
    phone.Settle();
    EXPECT_EQ(phone.Armies(), before);
    EXPECT_EQ(phone.state(), GameState::Playing);
}

TEST(PauseScreen, AScreenGoneOutOfViewPausesALevelBeingPlayedOnlyOnce) {
    Phone phone;
    // Hidden and shown again between two frames: the pause screen is up on the return.
    ++phone.context.screen.hides;
    // `hides` is a count and not a flag, so a screen hidden and shown between two frames still
    // leaves a change for this step to notice.
    phone.Step();
    EXPECT_EQ(phone.context.clock.timeScale(), 0.0f);
    EXPECT_TRUE(phone.Named("PauseOverlay").activeSelf());
    // Hidden again while paused: it stays paused rather than toggling back.
    ++phone.context.screen.hides;
    phone.Step();
    EXPECT_EQ(phone.context.clock.timeScale(), 0.0f);

    // On the title screen nothing is paused.
    Phone title(false);
    ++title.context.screen.hides;
    title.Step();
    EXPECT_EQ(title.context.clock.timeScale(), 1.0f);
}

TEST(PauseScreen, ADragBegunBeforeThePauseMovesNothingWhilePaused) {
    Phone phone;
    const auto before = phone.Armies();
    const engine::Vec2 centre{540, 960};
    // Presses without releasing, in a frame of its own, so the finger is already down on the board
    // when the pause comes.
    phone.context.input.scriptedPointer.QueueFrame({{engine::ScriptedPointer::Change::Kind::Press, centre}});
    phone.Step();
    phone.bus().SetTimescaleEvent();
    phone.context.input.scriptedPointer.Drag(centre, centre + engine::Vec2{400, 0}, 3);
    phone.Step(6);
    // The same event toggles, so this second call resumes. A gesture carried across the pause
    // would move the army while the level settles.
    phone.bus().SetTimescaleEvent();
    phone.Settle();
    EXPECT_EQ(phone.Armies(), before);
}

TEST(AdvertCard, TakesEveryPressWhileItIsUp) {
    Phone phone;
    const auto before = phone.Armies();
    phone.context.vendix.ShowInterstitial("ad_interstitial_level_restart");
    phone.Step();
    // The drag that closes the card moves no army.
    phone.Swipe('R');
    phone.Settle();
    EXPECT_EQ(phone.Armies(), before);
    EXPECT_FALSE(phone.context.vendix.currentInterstitial().has_value());
    // The same swipe moves the army once the card is gone, which shows that the card, and not the
    // level, held back the first one.
    phone.Swipe('R');
    phone.Settle();
    EXPECT_NE(phone.Armies(), before);
}

TEST(TitleScreen, ShowsNothingButTheBoardThroughItAndNothingUnderItReacts) {
    Phone phone(false);
    auto& ui = phone.Find<UIController>();
    ASSERT_TRUE(ui.menuTitleScreen->activeSelf());
    EXPECT_FALSE(ui.inGameScreen->activeInHierarchy());
    EXPECT_FALSE(phone.Named("TutorialScreen").activeInHierarchy());
    // Where the in-game restart button would be, nothing answers.
    const engine::Vec2 corner{1080 - 100, 1920 - 100};
    const auto* system = engine::UiEventSystem::Find(phone.scene());
    const engine::GameObject* target = system->PressTarget(corner);
    // The title screen may take the press itself, so no target and any target but the restart
    // button both pass.
    EXPECT_TRUE(target == nullptr || target->name() != "RestartSmallButton");

    std::string problem;
    ASSERT_TRUE(app::PressPlayButton(phone.engine, phone.kFrame, 2.0f, problem)) << problem;
    phone.Step(2);
    EXPECT_TRUE(ui.inGameScreen->activeInHierarchy());
    EXPECT_TRUE(phone.Named("TutorialScreen").activeInHierarchy());
}

TEST(SettingsPanel, TheGearsOpenItAndEachChoiceIsStoredAndHonoured) {
    // Outlives the block below, so that the phone's data, copied here at the block's end, can be
    // read by a second context.
    testsupport::TempDir keep;
    {
        Phone phone(false);
        phone.Tap("SettingsButton");  // the title's gear
        ASSERT_TRUE(phone.settings().IsOpen());
        EXPECT_EQ(phone.settings().soundLabel->text, "SOUND: ON");
        phone.Tap("SoundToggle");
        phone.Tap("VibrationToggle");
        EXPECT_EQ(phone.settings().soundLabel->text, "SOUND: OFF");
        EXPECT_EQ(phone.settings().vibrationLabel->text, "VIBRATION: OFF");
        EXPECT_TRUE(phone.context.audio.muted());
        // Vibration is initialised after the toggle went off, as on a handheld device, and the
        // request must still perform nothing: initialising may not undo the choice.
        phone.context.screen.handheld = true;
        phone.context.vibration.Init(true);
        phone.context.vibration.Vibrate(50);
        EXPECT_TRUE(phone.context.vibration.performed().empty());

        // An unanswered consent counts as refused, so the tap turns it into true. The comparison
        // also fails if the optional is still empty afterwards.
        const bool consent = phone.context.vendix.consent().value_or(false);
        phone.Tap("ConsentToggle");
        EXPECT_EQ(phone.context.vendix.consent(), !consent);
        phone.Tap("SettingsPanel/Card/CloseButton");
        EXPECT_FALSE(phone.settings().IsOpen());
        std::filesystem::copy(phone.dataDir.path(), keep.path(), std::filesystem::copy_options::recursive);
    }
    // A later launch on the same data starts with the sound and vibration off.
    engine::Context later{engine::StoragePaths(keep.path())};
    // The default of 1 is the opposite of the expected 0, so a choice that was never written to
    // disk fails here.
    EXPECT_EQ(later.prefs.GetInt(SettingsController::SOUND_KEY, 1), 0);
    // No scene is booted on this context, so the stored choices are carried to audio and vibration
    // by hand.
    SettingsController::Apply(later);
    EXPECT_TRUE(later.audio.muted());
    EXPECT_FALSE(later.vibration.enabled());
}

TEST(SettingsPanel, ComfortChoicesSlowThePictureGrowTheLabelsAndPutArrowsOnTheScreen) {
    Phone phone;
    SettingsController& settings = phone.settings();
    EXPECT_FALSE(phone.Named("ArrowPad").activeSelf());
    settings.Open();
    phone.Step();
    phone.Tap("ReduceMotionToggle");
    phone.Tap("LargerTextToggle");
    phone.Tap("ArrowPadToggle");
    EXPECT_EQ(settings.motionLabel->text, "REDUCE MOTION: ON");
    EXPECT_EQ(settings.textSizeLabel->text, "LARGER TEXT: ON");
    EXPECT_EQ(settings.arrowPadLabel->text, "ARROW BUTTONS: ON");
    EXPECT_TRUE(phone.context.comfort.reduceMotion);
    EXPECT_FLOAT_EQ(phone.context.comfort.textScale, SettingsController::LARGER_TEXT_SCALE);
    EXPECT_EQ(phone.context.prefs.GetInt(SettingsController::ARROW_PAD_KEY, 0), 1);
    phone.Tap("SettingsPanel/Card/CloseButton");

    // The arrows play as a swipe would: right wins this level.
    std::string problem;
    ASSERT_TRUE(app::PressPlayButton(phone.engine, phone.kFrame, 2.0f, problem)) << problem;
    phone.Step(20);
    ASSERT_TRUE(phone.Named("ArrowPad").activeInHierarchy());
    phone.Tap("ArrowPad/ArrowRight");
    phone.Settle();
    EXPECT_EQ(phone.state(), GameState::GameEndedVictory);
}

TEST(SettingsPanel, OnAPhoneOnItsSideEveryToggleFitsTheScreenInTwoColumns) {
    Phone phone;
    // At 3 pixels per dp this is 844 by 390 dp, so height is what runs short.
    phone.context.screen.width = 2532;
    phone.context.screen.height = 1170;
    phone.context.screen.pixelsPerDp = 3;
    phone.settings().Open();
    phone.Step();
    const engine::RectTransform* card = engine::RectTransform::Of(phone.Named("SettingsPanel/Card"));
    // The canvas size and the rectangles below are both in canvas units, so the bounds check needs
    // no scaling to pixels.
    const engine::Vec2 canvas = card->canvas()->size();
    std::vector<engine::Rect> placed;
    for (const char* name : {"SoundToggle", "VibrationToggle", "ConsentToggle", "ReduceMotionToggle",
                             "LargerTextToggle", "ArrowPadToggle", "SettingsPanel/Card/CloseButton"}) {
        const engine::Rect r = engine::RectTransform::Of(phone.Named(name))->canvasRect();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.max().x <= canvas.x && r.max().y <= canvas.y) << name;
        // Two rectangles are apart when one ends before the other begins along x or y; touching
        // edges pass. Comparing each new one with those already placed covers each pair once, 21
        // pairs for the seven elements.
        for (const engine::Rect& other : placed) {
            const bool apart =
                r.max().x <= other.x || other.max().x <= r.x || r.max().y <= other.y || other.max().y <= r.y;
            EXPECT_TRUE(apart) << name;
        }
        placed.push_back(r);
    }
}

TEST(SettingsPanel, EveryLabelFitsItsButtonOnEveryScreenAndTextSize) {
    std::string error;
    const auto file = engine::FindGameFont();
    ASSERT_TRUE(file.has_value());
    const auto font = engine::Font::Load(*file, error);
    ASSERT_NE(font, nullptr) << error;
    struct Screen {
        const char* name;
        int width, height;
        float pixelsPerDp;
    };
    for (const Screen screen : {Screen{"phone", 1080, 1920, 2.75f}, Screen{"phone on its side", 2532, 1170, 3},
                                Screen{"tablet", 2048, 2732, 2}, Screen{"small phone", 720, 1280, 2}}) {
        Phone phone;
        phone.context.screen.width = screen.width;
        phone.context.screen.height = screen.height;
        phone.context.screen.pixelsPerDp = screen.pixelsPerDp;
        SettingsController& settings = phone.settings();
        settings.Open();
        // Each label in both its words, at both text sizes.
        for (int round = 0; round < 4; ++round) {
            // Rounds 0 and 1 use the text size the panel opened with, rounds 2 and 3 the toggled
            // one. The three toggles below flip before rounds 1, 2 and 3, so their labels show one
            // word in rounds 0 and 2 and the other in 1 and 3.
            if (round == 2) settings.ToggleLargerText();
            if (round > 0) {
                settings.ToggleConsent();
                settings.ToggleSound();
                settings.ToggleReduceMotion();
            }
            phone.Step();
            const std::vector<engine::UiDrawItem> drawn = engine::CollectUiDrawList(phone.scene());
            int measured = 0;
            for (const engine::Text* label :
                 phone.Named("SettingsPanel/Card").GetComponentsInChildren<engine::Text>()) {
                const engine::GameObject* button = label->gameObject().parent();
                if (!button || !button->GetComponent<engine::Button>()) continue;  // the title
                // The draw item holds what the font fitting needs, so each label is matched to its
                // item by pointer. A label that is not drawn fails here.
                const auto item = std::ranges::find(drawn, label, &engine::UiDrawItem::source);
                ASSERT_NE(item, drawn.end()) << label->text;
                // MeasureWidth is the width per unit of font size: a label measuring 6.5 at a
                // fitted size of 40 comes to 260, compared with the button's width in screen
                // pixels.
                const float width = engine::FittedFontSize(*item, *font) * font->MeasureWidth(label->text);
                EXPECT_LE(width, engine::RectTransform::Of(*button)->screenRect().width)
                    << '"' << label->text << "\" on a " << screen.name << " at text size " << round / 2;
                ++measured;
            }
            // Labels whose parent is no button are skipped, so without this count a changed
            // hierarchy could leave nothing measured and still pass.
            EXPECT_EQ(measured, 7) << screen.name;  // six toggles and "Done"
        }
    }
}

TEST(SettingsPanel, ThePauseScreensGearOpensItToo) {
    Phone phone;
    phone.bus().SetTimescaleEvent();
    phone.Step();
    phone.Tap("PauseOverlay/SettingsButton");
    EXPECT_TRUE(phone.settings().IsOpen());
}

TEST(TouchTargets, RoundButtonsOverTheBoardStandOutFromEveryGroundColour) {
    Phone phone;
    std::string problem;
    const auto grounds =
        GroundColorsSettings::Load(content::ContentDir() / "settings" / "GroundColorsSettings.json", problem);
    ASSERT_NE(grounds, nullptr) << problem;
    for (const char* name : {"RestartSmallButton", "HintButton", "UndoButton", "ArrowPad/ArrowUp"}) {
        // The arrow pad starts hidden, yet Lookup finds it. Colours alone are compared, so nothing
        // has to be on screen.
        const engine::GameObject* button = phone.Lookup(name);
        ASSERT_NE(button, nullptr) << name;
        const auto* edge = button->GetComponent<engine::Image>();
        ASSERT_NE(edge, nullptr) << name;
        for (const engine::Color ground : grounds->groundColors) {
            EXPECT_GE(content::palette::ContrastRatio(edge->color, ground), 3.0f) << name;
        }
    }
}

TEST(TouchTargets, EveryButtonIsAtLeastAFingerWide) {
    Phone phone;
    const float minimum = 126.0f;
    // Open every screen so that each button is laid out.
    phone.Find<UIController>().OnDebugButtonPressed();
    phone.settings().Open();
    phone.context.vendix.ShowInterstitial("ad_interstitial_level_restart");
    phone.bus().SetTimescaleEvent();
    phone.Step();
    int seen = 0;
    for (engine::GameObject* root : phone.scene().roots()) {
        for (const engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
            const engine::RectTransform* rect = engine::RectTransform::Of(button->gameObject());
            const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
            if (!canvas || button->gameObject().name() == "InterstitialCard") continue;
            const engine::Vec2 size = rect->canvasRect().size();
            if (size.x == 0 && size.y == 0) continue;  // an end-screen button before it grows
            ++seen;
            // The shorter side decides: a button of 300 by 120 fails, as 120 is below the minimum.
            // Both figures are in canvas units.
            EXPECT_GE(std::min(size.x, size.y), minimum) << button->gameObject().name();
        }
    }
    // Buttons of zero size are passed over, so this makes sure that opening the screens did lay
    // out more than 15 of them.
    EXPECT_GT(seen, 15);
}

}  // namespace
}  // namespace Quillmarch
