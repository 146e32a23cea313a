#include "engine/services/ScreenCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/services/Log.h"
#include "support/TempDir.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

// 2 × 2: red, green along the bottom row, blue, white along the top, as OpenGL reads them.
std::vector<std::uint8_t> Picture() { return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}; }

}  // namespace

TEST(ScreenCapture, SavesEveryRequestAsAPngTheRightWayUp) {
    testsupport::TempDir dir;
    engine::Log log;
    log.setEcho(false);
    engine::ScreenCapture capture(log);
    EXPECT_EQ(capture.Fulfil(2, 2, Picture()), 0);  // nothing asked for

    const auto first = dir / "Assets/Textures/Screenshots/SS_SAMSUNG_1.png";  // folders made on the way
    const auto second = dir / "b.png";
    capture.Request(first);
    capture.Request(second);
    ASSERT_TRUE(capture.pending());
    EXPECT_EQ(capture.Fulfil(2, 2, Picture()), 2);
    EXPECT_FALSE(capture.pending());
    EXPECT_EQ(capture.written(), (std::vector<std::filesystem::path>{first, second}));

    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load(first.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    // The file's first row is the top of the screen.
    EXPECT_EQ(png[0], 0);
    EXPECT_EQ(png[2], 255);
    EXPECT_EQ(png[8], 255);
    EXPECT_EQ(png[9], 0);
    stbi_image_free(png);
}

TEST(ScreenCapture, AFileThatCannotBeWrittenIsLoggedWithItsPath) {
    testsupport::TempDir dir;
    engine::Log log;
    log.setEcho(false);
    engine::ScreenCapture capture(log);
    // A plain file stands where the folder should be.
    { std::ofstream(dir / "blocked") << "x"; }
    const auto blocked = dir / "blocked" / "shot.png";
    const auto fine = dir / "fine.png";
    capture.Request(blocked);
    capture.Request(fine);
    EXPECT_EQ(capture.Fulfil(2, 2, Picture()), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, blocked.string()));
    EXPECT_EQ(capture.written(), std::vector<std::filesystem::path>{fine});

    // A picture whose size does not match its pixels writes nothing and says so.
    capture.Request(dir / "bad.png");
    EXPECT_EQ(capture.Fulfil(3, 2, Picture()), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.png"));
}
