#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Gl.h"
#include "engine/render/Window.h"

namespace testsupport {

// A hidden window with a GL ES 3 context for drawing tests: SDL's offscreen driver unless the
// environment names a display or a driver. Tests skip, saying why, only where no context can
// be made at all.
class GlSurface {
public:
    explicit GlSurface(int width = 270, int height = 480) {
        if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowOptions options;
        options.visible = false;
        options.resizable = false;
        options.vsync = false;
        options.width = width;
        options.height = height;
        window = engine::Window::Open(options, error);
    }
    explicit operator bool() const { return window != nullptr; }

    // One pixel as read back, origin at the bottom left.
    engine::Color Pixel(int x, int y) const {
        std::uint8_t p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    // Every pixel of a square of `radius` around (x, y).
    std::vector<engine::Color> Around(int x, int y, int radius) const {
        std::vector<engine::Color> out;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) out.push_back(Pixel(x + dx, y + dy));
        }
        return out;
    }

    std::string error;
    std::unique_ptr<engine::Window> window;
};

#define QM_REQUIRE_GL(surface) \
    if (!(surface)) GTEST_SKIP() << "no OpenGL ES 3 context can be made here: " << (surface).error

// Colour checks with the tolerance software renderers need.
inline bool Reddish(engine::Color c) { return c.r > 0.45f && c.r > c.g * 1.6f && c.r > c.b * 1.6f; }
inline bool Bluish(engine::Color c) { return c.b > 0.45f && c.b > c.r * 1.4f && c.b > c.g * 1.1f; }
inline bool Greenish(engine::Color c) { return c.g > 0.35f && c.g > c.r * 1.3f && c.g > c.b * 1.3f; }
inline float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3.0f; }

}  // namespace testsupport
