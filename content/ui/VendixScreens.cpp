/*
 * Lays out the advert card and, when asked, the consent question on a canvas of their own, and
 * wires their buttons to the overlay component on that canvas. BuildVendixScreens makes the
 * overlay first, because the callbacks of both panels refer to it, and then stores the built
 * objects in its fields. Nothing is shown or hidden here; that is left to whoever uses the
 * returned overlay.
 */
#include "content/ui/VendixScreens.h"

#include "content/ui/UiKit.h"
#include "core/VendixApp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VendixOverlay.h"

namespace Quillmarch::content {

using namespace ui;

namespace {

// Returns the shade rather than the card: the card and its buttons hang under it, so the whole
// panel can be switched through one object.
engine::GameObject& BuildConsentPanel(engine::GameObject& canvas, engine::VendixOverlay& overlay) {
    engine::RectTransform& shade = Fill(canvas, "ConsentPanel");
    Paint(shade, palette::kShade);
    engine::RectTransform& card = Element(shade.gameObject(), "Card", {0.5f, 0.5f}, {0, 0}, {900, 980});
    Paint(card, palette::kPanel, engine::ImageShape::RoundedRectangle, 48);
    Write(Element(card.gameObject(), "Title", {0.5f, 1}, {0, -110}, {800, 110}), "Your privacy", 80);
    engine::Text& body = Write(Element(card.gameObject(), "Body", {0.5f, 0.5f}, {0, 90}, {780, 420}),
                               "We count the levels you start,\nwin and lose, and show an advert\n"
                               "between levels.\n\nMay we use your data\nto choose the adverts?",
                               46, palette::kSoftWhite);
    body.autoSize = true;
    // The callbacks hold a plain reference. The overlay sits on the canvas these buttons hang
    // under, so it must stay there as long as they do.
    MakeButton(card.gameObject(), "Accept", {0.5f, 0}, {0, 300}, {640, 140}, palette::kGreen, "Accept",
               [&overlay] { overlay.AcceptConsent(); });
    MakeButton(card.gameObject(), "Decline", {0.5f, 0}, {0, 130}, {640, 130}, palette::kNavy, "Decline",
               [&overlay] { overlay.DeclineConsent(); });
    return shade.gameObject();
}

// The card is the return value, so the label comes back through the pointer reference. Its text is
// left empty, since it depends on the placement.
engine::GameObject& BuildInterstitialCard(engine::GameObject& canvas, engine::VendixOverlay& overlay,
                                          engine::Text*& placement) {
    engine::RectTransform& card = Fill(canvas, "InterstitialCard");
    Paint(card, {0.12f, 0.1f, 0.24f, 1});
    // The full-size card is itself a button, so a tap outside the cross closes it too, through the
    // same call.
    card.gameObject().AddComponent<engine::Button>().onClick.AddListener([&overlay] { overlay.CloseInterstitial(); });
    Write(Element(card.gameObject(), "Heading", {0.5f, 0.5f}, {0, 260}, {900, 160}), "ADVERT", 140, palette::kOrange);
    placement =
        &Write(Element(card.gameObject(), "Placement", {0.5f, 0.5f}, {0, 60}, {1000, 90}), "", 52, palette::kSoftWhite);
    // One box has to hold messages of different lengths.
    placement->autoSize = true;
    Write(Element(card.gameObject(), "Hint", {0.5f, 0}, {0, 220}, {900, 80}), "Tap to close", 48, palette::kSoftWhite);
    engine::Button& close = MakeButton(card.gameObject(), "Close", {1, 1}, {-110, -110}, {140, 140}, {1, 1, 1, 0.18f},
                                       "", [&overlay] { overlay.CloseInterstitial(); });
    Paint(Fill(close.gameObject(), "Icon", 30), palette::kWhite, engine::ImageShape::CrossIcon).raycastTarget = false;
    return card.gameObject();
}

}  // namespace

engine::VendixOverlay& BuildVendixScreens(engine::Scene& scene, bool withConsent) {
    engine::Canvas& canvas = MakeCanvas(scene, "VendixCanvas", 100);
    auto& overlay = canvas.gameObject().AddComponent<engine::VendixOverlay>();
    engine::Text* placement = nullptr;
    // The builder fills the local pointer, so the label can be stored only after this call.
    overlay.interstitialCard = &BuildInterstitialCard(canvas.gameObject(), overlay, placement);
    overlay.placementLabel = placement;
    overlay.placementTexts = {
        {VendixApp::AD_INTERSTITIAL_LEVEL_COMPLETED, "Well played! The next level is on its way"},
        {VendixApp::AD_INTERSTITIAL_LEVEL_FAILED, "Take a breath, then try again"},
        {VendixApp::AD_INTERSTITIAL_LEVEL_RESTART, "A fresh start is on its way"},
    };
    // Without consent the field keeps its initial value, so its users must allow for there being
    // no panel.
    if (withConsent) overlay.consentPanel = &BuildConsentPanel(canvas.gameObject(), overlay);
    return overlay;
}

}  // namespace Quillmarch::content
