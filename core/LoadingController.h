#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Image;
class SceneLoad;
}  // namespace engine

namespace Quillmarch {

// The boot scene's one game component: loads the game scene in the background and fills the
// progress bar from the load, the service's start-up and a minimum display time. The game scene
// is let in once it is ready, the service has started (or the wait for it timed out) and no
// consent panel is on screen.
class LoadingController final : public engine::Component {
public:
    engine::Handle<engine::Image> fill_image;
    std::string sceneName = "Gameplay";
    float min_loading = 2.0f;
    float vendixMaxLoadTime = 5.0f;
    engine::Handle<engine::GameObject> vendix_gdpr_ui;
    float progressVendix = 0;
    float progressScene = 0;
    bool sceneLoaded = false;
    bool vendixDone = false;
    bool loading = false;
    std::shared_ptr<engine::SceneLoad> sceneLoading;
    float vendixLoadTime = 0;
    float fake_loading_progress = 0;

    static constexpr int TARGET_FRAMERATE = 60;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Quillmarch
