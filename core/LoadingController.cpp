/*
 * Starts the scene load with activation held back, then each frame blends three progress shares
 * into the bar and decides whether to let the scene in. Without a scene service or a load, Update
 * does nothing.
 */
#include "core/LoadingController.h"

#include <algorithm>

#include "engine/Context.h"
#include "engine/services/SceneManager.h"
#include "engine/ui/Image.h"

namespace Quillmarch {

void LoadingController::Start() {
    fake_loading_progress = 0;
    context().screen.targetFrameRate = TARGET_FRAMERATE;
    engine::SceneManager* scenes = context().scenes;
    if (!scenes) return;
    sceneLoading = scenes->LoadAsync(sceneName);
    if (!sceneLoading) return;
    sceneLoading->allowSceneActivation = false;
    // The boot scene, and this component, are gone by the time the load completes.
    sceneLoading->completed = [self = engine::Handle<LoadingController>(this)] {
        if (self) self->sceneLoaded = true;
    };
    loading = true;
}

void LoadingController::Update() {
    if (!sceneLoading || !loading) return;
    const engine::VendixService& vendix = context().vendix;
    const float dt = context().clock.deltaTime();

    progressVendix = vendix.initializationProgress();
    vendixDone = vendix.isInitialized();
    progressScene = sceneLoading->progress();
    // No minimum time at all counts as served, rather than a division by zero.
    const float timeShare = min_loading > 0 ? fake_loading_progress / min_loading : 1.0f;
    // The weights add up to 1: a load at 0.9, a started service at 1 and half the minimum time
    // give 0.297 + 0.34 + 0.165 = 0.802.
    const float fill = progressScene * 0.33f + progressVendix * 0.34f + timeShare * 0.33f;
    if (engine::Image* bar = fill_image.Get()) bar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
    fake_loading_progress += dt;

    if (progressScene > 0.89f && !sceneLoaded && fake_loading_progress >= min_loading) sceneLoaded = true;
    if (!vendixDone) {
        vendixLoadTime += dt;
        if (vendixLoadTime > vendixMaxLoadTime) {
            // The service's answer overwrites this next frame, but the accumulated wait stays over
            // the limit, so the timeout holds while a consent panel is open.
            vendixDone = true;
        } else {
            return;
        }
    }
    const engine::GameObject* consent = vendix_gdpr_ui.Get();
    // A missing panel counts as closed.
    if (sceneLoaded && !(consent && consent->activeInHierarchy())) {
        sceneLoading->allowSceneActivation = true;
        loading = false;
    }
}

}  // namespace Quillmarch
