#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

class GameObject;
class Text;

// The advert and analytics service's own screens, shown from its state: the consent panel
// until the player has chosen (the choice is stored by the service), and a full-screen card
// for each interstitial, naming its placement, that closes when tapped or after a few seconds.
// The game never waits for either.
class VendixOverlay final : public Component {
public:
    // Shown only where the game waits for the choice (the boot scene); none elsewhere.
    Handle<GameObject> consentPanel;
    Handle<GameObject> interstitialCard;
    Handle<Text> placementLabel;
    // What the card says for each placement, in the player's words; a placement not listed gets
    // `otherPlacementText`. The placement's own name is never shown.
    std::map<std::string, std::string> placementTexts;
    std::string otherPlacementText = "A short break";
    // Unscaled seconds an interstitial stays up unless closed first.
    float interstitialSeconds = 2.5f;

    void AcceptConsent();
    void DeclineConsent();
    void CloseInterstitial();

protected:
    void Awake() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();

    std::size_t _seen = 0;
    float _cardShownAt = 0;
};

}  // namespace engine
