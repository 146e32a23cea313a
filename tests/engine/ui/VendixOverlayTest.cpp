#include "engine/ui/VendixOverlay.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

namespace {

// The overlay with a bare panel, card and label, over a started service.
struct OverlayScene : testsupport::UiTestScene {
    explicit OverlayScene(bool askConsent = true) {
        context.vendix.Initialize({.appKey = "abcdefg", .startupSeconds = 0, .askConsent = askConsent});
        engine::Scene::WakeGuard guard(scene());
        engine::GameObject& root = scene().CreateObject("Overlay");
        panel = &scene().CreateObject("ConsentPanel", &root);
        card = &scene().CreateObject("Card", &root);
        label = &scene().CreateObject("Placement", card).AddComponent<engine::Text>();
        overlay = &root.AddComponent<engine::VendixOverlay>();
        overlay->consentPanel = panel;
        overlay->interstitialCard = card;
        overlay->placementLabel = label;
        overlay->placementTexts = {{"ad_interstitial_level_failed", "Try again in a moment"}};
    }
    engine::GameObject* panel = nullptr;
    engine::GameObject* card = nullptr;
    engine::Text* label = nullptr;
    engine::VendixOverlay* overlay = nullptr;
};

TEST(VendixOverlay, TheConsentPanelStaysUntilThePlayerChoosesAndTheChoiceIsKept) {
    OverlayScene first;
    EXPECT_TRUE(first.panel->activeSelf());  // already when it wakes, before any frame
    first.Step(30);
    EXPECT_TRUE(first.panel->activeSelf());
    first.overlay->DeclineConsent();
    EXPECT_FALSE(first.panel->activeSelf());
    // An optional holding false is a stored refusal, which differs from an empty optional, where
    // no answer was given.
    EXPECT_EQ(first.context.vendix.consent(), std::optional<bool>(false));

    OverlayScene noQuestion(false);
    EXPECT_FALSE(noQuestion.panel->activeSelf());
}

TEST(VendixOverlay, AnInterstitialCardSaysItsPlacementInThePlayersWordsAndGoesAfterItsTimeOrATap) {
    OverlayScene s(false);
    s.Step();
    EXPECT_FALSE(s.card->activeSelf());

    s.context.vendix.ShowInterstitial("ad_interstitial_level_failed");
    s.context.clock.setTimeScale(0);  // the card's time is unscaled: a paused game still sees it go
    s.Step();
    EXPECT_TRUE(s.card->activeSelf());
    EXPECT_EQ(s.label->text, "Try again in a moment");
    s.Step(120);
    // A new advert over the old card gets its own time on screen.
    s.context.vendix.ShowInterstitial("ad_interstitial_level_restart");
    s.Step(100);
    EXPECT_TRUE(s.card->activeSelf());
    EXPECT_EQ(s.label->text, "A short break");  // a placement without words of its own
    s.Step(60);
    EXPECT_FALSE(s.card->activeSelf());
    EXPECT_FALSE(s.context.vendix.currentInterstitial().has_value());

    s.context.vendix.ShowInterstitial("ad_interstitial_level_completed");
    s.Step();
    s.overlay->CloseInterstitial();
    EXPECT_FALSE(s.card->activeSelf());
}

}  // namespace
