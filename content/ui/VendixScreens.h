#pragma once

namespace engine {
class Scene;
class VendixOverlay;
}  // namespace engine

namespace Quillmarch::content {

// The advert service's interstitial card, and its consent panel when `withConsent`, on a canvas
// above everything else.
engine::VendixOverlay& BuildVendixScreens(engine::Scene& scene, bool withConsent);

}  // namespace Quillmarch::content
