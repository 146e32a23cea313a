/*
 * Draws the icon at several sizes and reads single pixels at fractional positions, checking the
 * corners' alpha and the two armies' colours.
 */
#include "content/looks/AppIcon.h"

#include <gtest/gtest.h>

namespace Quillmarch::content {
namespace {

struct Rgba {
    int r, g, b, a;
};
Rgba At(const AppIconImage& icon, float x, float y) {
    const int px = static_cast<int>(x * static_cast<float>(icon.size));
    const int py = static_cast<int>(y * static_cast<float>(icon.size));
    // Rows of four values per pixel: at size 16 the point (0.5, 0.5) is pixel (8, 8), so i = (8 *
    // 16 + 8) * 4 = 544. Both x and y must stay below 1.
    const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(icon.size) + px) * 4;
    return {icon.rgba[i], icon.rgba[i + 1], icon.rgba[i + 2], icon.rgba[i + 3]};
}

TEST(AppIcon, ABlueArmyFacesARedOneInsideAShapeThatAnyCutLeavesWhole) {
    for (const int size : {16, 64, 512}) {
        SCOPED_TRACE(size);
        const AppIconImage square = DrawAppIcon(size);
        ASSERT_EQ(square.size, size);
        ASSERT_EQ(square.rgba.size(), static_cast<std::size_t>(size * size * 4));
        EXPECT_EQ(At(square, 0.01f, 0.01f).a, 255);  // no corners cut
        const AppIconImage rounded = DrawAppIcon(size, 0.25f);
        EXPECT_EQ(At(rounded, 0.0f, 0.0f).a, 0);
        EXPECT_EQ(At(rounded, 0.5f, 0.5f).a, 255);
        // The smallest size is checked for its shape alone.
        if (size < 64) continue;
        const Rgba blue = At(rounded, 0.3f, 0.45f);
        const Rgba red = At(rounded, 0.7f, 0.45f);
        EXPECT_GT(blue.b, blue.r + 80);
        EXPECT_GT(red.r, red.b + 80);
    }
    EXPECT_EQ(DrawAppIcon(0).size, 1);
}

}  // namespace
}  // namespace Quillmarch::content
