/*
 * Builds the boot screen and connects it to the code that loads the game. The canvas gets its
 * background, title, tagline and progress bar first, then the consent panel is made. The
 * LoadingController comes last because it is handed the bar's fill, the panel and the name of the
 * scene to load.
 */
#include "content/scenes/BootScene.h"

#include "content/Game.h"
#include "content/ui/UiKit.h"
#include "content/ui/VendixScreens.h"
#include "core/LoadingController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VendixOverlay.h"

namespace Quillmarch::content {

using namespace ui;

void BuildBootScene(engine::Scene& scene) {
    engine::Canvas& canvas = MakeCanvas(scene, "BootCanvas", 0);
    engine::GameObject& root = canvas.gameObject();
    Paint(Fill(root, "Background"), palette::kNavy);
    engine::Text& title = Write(Element(root, "Title", {0.5f, 0.5f}, {0, 260}, {920, 200}), "QUILLMARCH", 150);
    title.autoSize = true;
    title.outlineWidth = 6;
    title.outlineColor = palette::kOutline;
    Write(Element(root, "Tagline", {0.5f, 0.5f}, {0, 110}, {1000, 80}), "Swipe. Merge. Win the battle.", 52,
          palette::kSoftWhite);

    engine::RectTransform& bar = Element(root, "ProgressBar", {0.5f, 0.5f}, {0, -300}, {720, 56});
    Paint(bar, {1, 1, 1, 0.12f}, engine::ImageShape::RoundedRectangle, 28);
    // Inset by 8 on each side, the fill is 56 - 16 = 40 high, so a radius of 20 gives it fully
    // round ends, as 28 does for the bar of 56.
    engine::Image& fill =
        Paint(Fill(bar.gameObject(), "Fill", 8), palette::kGreen, engine::ImageShape::RoundedRectangle, 20);
    // A filled image is uncovered from one side as fillAmount goes from 0 to 1, so its width stays
    // the same and its round corners are not squashed. It starts empty.
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.fillAmount = 0;
    Write(Element(root, "Loading", {0.5f, 0.5f}, {0, -390}, {720, 70}), "Loading", 44, palette::kSoftWhite);

    engine::VendixOverlay& overlay = BuildVendixScreens(scene, true);
    auto& loading = scene.CreateObject("LoadingController").AddComponent<LoadingController>();
    // Points at an image owned by the canvas, so the canvas has to last as long as the controller
    // uses it.
    loading.fill_image = &fill;
    loading.sceneName = kGameplayScene;
    loading.vendix_gdpr_ui = overlay.consentPanel;
}

}  // namespace Quillmarch::content
