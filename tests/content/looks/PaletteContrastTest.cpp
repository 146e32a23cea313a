#include <gtest/gtest.h>

#include "content/Game.h"
#include "content/looks/Palette.h"
#include "content/ui/UiKit.h"
#include "tilemap/GroundColorsSettings.h"

namespace Quillmarch::content {
namespace {

TEST(PaletteContrast, ButtonsAndSpecialTilesStandOutOnEveryGroundColour) {
    std::string problem;
    const auto grounds = GroundColorsSettings::Load(ContentDir() / "settings" / "GroundColorsSettings.json", problem);
    ASSERT_NE(grounds, nullptr) << problem;
    ASSERT_FALSE(grounds->groundColors.empty());
    namespace ui = content::ui::palette;
    const engine::Color buttons[] = {ui::kGreen, ui::kOrange, ui::kRed, ui::kNavy, ui::kBlueDeep};
    const engine::Color tiles[] = {palette::kWall, palette::kBooster, palette::kSticky, palette::kObstacle};
    for (const engine::Color ground : grounds->groundColors) {
        SCOPED_TRACE(std::to_string(ground.r) + " " + std::to_string(ground.g) + " " + std::to_string(ground.b));
        // Buttons sit on their navy rim, which must stand out from the ground (WCAG's 3:1 for
        // controls); their white captions on the face read as large text (3:1).
        EXPECT_GE(palette::ContrastRatio(ui::kRim, ground), 3.0f);
        for (const engine::Color face : buttons) EXPECT_GE(palette::ContrastRatio(face, ui::kWhite), 3.0f);
        // Special tiles stand out from the ground and from the floor tiles beside them.
        for (const engine::Color tile : tiles) {
            EXPECT_GE(palette::ContrastRatio(tile, ground), 3.0f);
            EXPECT_GE(palette::ContrastRatio(tile, palette::kTile), 3.0f);
        }
        // The floor reads by its own edges and shadows; it still differs from the ground.
        EXPECT_GE(palette::ContrastRatio(palette::kTile, ground), 1.3f);
    }
}

TEST(PaletteContrast, TheRatioFollowsTheStandardsScale) {
    EXPECT_NEAR(palette::ContrastRatio(engine::Color::White(), engine::Color::Black()), 21.0f, 1e-3f);
    EXPECT_NEAR(palette::ContrastRatio(engine::Color::Black(), engine::Color::White()), 21.0f, 1e-3f);
    EXPECT_NEAR(palette::ContrastRatio({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}), 1.0f, 1e-6f);
    EXPECT_NEAR(palette::ContrastRatio({0.4663f, 0.4663f, 0.4663f, 1}, engine::Color::White()), 4.5f, 0.02f);
}

}  // namespace
}  // namespace Quillmarch::content
