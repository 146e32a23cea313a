#include "content/looks/AppIcon.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quillmarch::content {
namespace {

struct Pixel {
    int r, g, b, a;
};

Pixel At(const AppIconImage& image, int x, int y) {
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.size + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(AppIcon, FillsTheSquareOrCutsRoundCorners) {
    for (const int size : {1, 48, 192}) {
        const AppIconImage square = DrawAppIcon(size);
        ASSERT_EQ(square.size, size);
        ASSERT_EQ(square.rgba.size(), static_cast<std::size_t>(size) * size * 4);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) ASSERT_EQ(At(square, x, y).a, 255) << size << ": " << x << "," << y;
        }
    }
    const AppIconImage rounded = DrawAppIcon(64, 0.2f);
    EXPECT_EQ(At(rounded, 0, 0).a, 0);
    EXPECT_EQ(At(rounded, 63, 63).a, 0);
    EXPECT_EQ(At(rounded, 32, 0).a, 255);
    EXPECT_EQ(At(rounded, 0, 32).a, 255);
}

// Home screens cut icons to circles, squircles or teardrops: outside the middle 80% circle only
// the blue ground may show, lighter at the top than at the bottom.
TEST(AppIcon, KeepsTheBoardAndArmiesInsideTheSafeCircle) {
    const int size = 96;
    const AppIconImage image = DrawAppIcon(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / size - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / size - 0.5f;
            if (std::hypot(dx, dy) <= 0.4f) continue;
            const Pixel p = At(image, x, y);
            ASSERT_GT(p.b, p.r + 60) << x << "," << y;
            ASSERT_GT(p.b, p.g + 30) << x << "," << y;
        }
    }
    EXPECT_GT(At(image, 0, 0).g, At(image, 0, size - 1).g);
}

// The board's middle row: soldiers of the game's own blue on its left, red on its right.
TEST(AppIcon, ShowsABlueArmyFacingARedOne) {
    const int size = 128;
    const AppIconImage image = DrawAppIcon(size);
    int blueLeft = 0, blueRight = 0, redLeft = 0, redRight = 0;
    for (int y = static_cast<int>(0.42 * size); y < static_cast<int>(0.58 * size); ++y) {
        for (int x = static_cast<int>(0.23 * size); x < static_cast<int>(0.77 * size); ++x) {
            const Pixel p = At(image, x, y);
            const bool blue = p.b > 150 && p.r < 80;
            const bool red = p.r > 150 && p.g < 90 && p.b < 90;
            (x < size / 2 ? blueLeft : blueRight) += blue;
            (x < size / 2 ? redLeft : redRight) += red;
        }
    }
    EXPECT_GT(blueLeft, 80);
    EXPECT_GT(redRight, 60);
    EXPECT_EQ(blueRight, 0);
    EXPECT_EQ(redLeft, 0);
}

}  // namespace
}  // namespace Quillmarch::content
