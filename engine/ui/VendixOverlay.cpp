/*
 * Keeps the consent panel and the interstitial card in step with the service's state, which
 * Refresh polls on every update. The handlers change the service first and refresh afterwards, so
 * the screens follow without waiting for the next update.
 */
#include "engine/ui/VendixOverlay.h"

#include "engine/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {

void VendixOverlay::AcceptConsent() {
    context().vendix.SetConsent(true);
    Refresh();
}

void VendixOverlay::DeclineConsent() {
    context().vendix.SetConsent(false);
    Refresh();
}

void VendixOverlay::CloseInterstitial() {
    context().vendix.CloseInterstitial();
    Refresh();
}

void VendixOverlay::Refresh() {
    VendixService& vendix = context().vendix;
    if (GameObject* panel = consentPanel.Get()) panel->SetActive(vendix.initializeCalled() && vendix.consentRequired());

    const float now = context().clock.unscaledTime();
    // Each new interstitial gets its own time on screen, also one that replaces a card still up.
    if (vendix.interstitialsShown().size() != _seen) {
        _seen = vendix.interstitialsShown().size();
        _cardShownAt = now;
    }
    // A card first seen at 10 s with 2.5 s allowed is closed by the first refresh from 12.5 s on.
    // This precedes reading the placement, so the label and card below reflect the close.
    if (vendix.currentInterstitial() && now - _cardShownAt >= interstitialSeconds) vendix.CloseInterstitial();
    const std::optional<std::string>& placement = vendix.currentInterstitial();
    if (Text* label = placementLabel.Get(); label && placement) {
        const auto words = placementTexts.find(*placement);
        label->text = words == placementTexts.end() ? otherPlacementText : words->second;
    }
    if (GameObject* card = interstitialCard.Get()) card->SetActive(placement.has_value());
}

}  // namespace engine
