#include "core/LoadingController.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"

namespace Quillmarch {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A boot scene with the loading controller, its bar and a consent panel, in front of an empty
// "Gameplay" scene. The service starts at once unless a test says otherwise.
class LoadingControllerTest : public ::testing::Test {
protected:
    LoadingControllerTest() {
        context.log.setEcho(false);
        engine.scenes().Register("Gameplay", [](engine::Scene& s) { s.CreateObject("GameplayMarker"); });
        engine.scenes().Register("Boot", [this](engine::Scene& s) {
            bar = &s.CreateObject("Bar").AddComponent<engine::Image>();
            panel = &s.CreateObject("ConsentPanel");
            panel->SetActive(false);
            controller = &s.CreateObject("LoadingController").AddComponent<LoadingController>();
            controller->fill_image = bar;
            controller->vendix_gdpr_ui = panel;
        });
    }

    void Boot(bool serviceStarts = true) {
        context.vendix.SetNeverStarts(!serviceStarts);
        context.vendix.Initialize({.appKey = "abcdefg", .startupSeconds = 0, .askConsent = false});
        engine.scenes().LoadNow("Boot");
    }
    bool InGameplay() { return engine.scene()->name() == "Gameplay"; }

    engine::Context context;
    engine::Engine engine{context};
    engine::Image* bar = nullptr;
    engine::GameObject* panel = nullptr;
    LoadingController* controller = nullptr;
};

TEST_F(LoadingControllerTest, EverythingReadyAtOnceWaitsOutTheMinimumTime) {
    Boot();
    float lastProgress = 0;
    int frames = 0;
    while (!InGameplay() && frames < 1000) {
        lastProgress = controller->fake_loading_progress;
        engine.Frame(kFrame);
        ++frames;
        if (!InGameplay()) {
            EXPECT_LT(controller->fake_loading_progress, 2.0f);
        }
    }
    ASSERT_TRUE(InGameplay());
    // Switched at the end of the first frame whose time brought the total to 2 seconds.
    EXPECT_LT(lastProgress, 2.0f);
    EXPECT_GE(lastProgress + kFrame, 2.0f - 1e-5f);
    EXPECT_NE(engine.scene()->Find("GameplayMarker"), nullptr);
}

TEST_F(LoadingControllerTest, AServiceThatNeverStartsIsWaitedForFiveSeconds) {
    Boot(false);
    engine.RunFor(4.9f, kFrame);
    EXPECT_FALSE(InGameplay());
    EXPECT_FALSE(controller->vendixDone);
    float waited = 0;
    while (!InGameplay()) {
        waited = controller->vendixLoadTime;
        engine.Frame(kFrame);
    }
    // The wait before the last frame had not passed the limit; that frame's wait did.
    EXPECT_LE(waited, 5.0f);
    EXPECT_GT(waited + kFrame, 5.0f);
}

TEST_F(LoadingControllerTest, AConsentPanelOnScreenHoldsTheGameSceneBackHoweverLong) {
    Boot();
    panel->SetActive(true);
    engine.RunFor(30.0f, kFrame);
    ASSERT_FALSE(InGameplay());
    EXPECT_TRUE(controller->loading);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);            // the bar keeps filling with time alone
    EXPECT_FLOAT_EQ(controller->progressScene, 0.9f);  // held just past 0.89 until let in

    panel->SetActive(false);
    engine.Frame(kFrame);
    EXPECT_TRUE(InGameplay());
}

TEST_F(LoadingControllerTest, TheBarAddsTheThreeSourcesWithTheTimeFromBeforeTheFrame) {
    Boot(false);  // a stalled service reports 0.5 after a second
    while (controller->fake_loading_progress + kFrame / 2 < 1.0f) engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(controller->progressScene, 0.9f);
    EXPECT_FLOAT_EQ(controller->progressVendix, 0.5f);
    EXPECT_NEAR(bar->fillAmount, 0.632f, 1e-4f);
}

TEST_F(LoadingControllerTest, NoMinimumTimeFillsItsShareAtOnce) {
    Boot();
    controller->min_loading = 0;
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(bar->fillAmount, controller->progressScene * 0.33f + controller->progressVendix * 0.34f + 0.33f);
    EXPECT_TRUE(engine.RunFor(1.0f, kFrame, [&] { return InGameplay(); }) < 60);
}

}  // namespace
}  // namespace Quillmarch
