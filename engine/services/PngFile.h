#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

// PNG bytes of an RGBA picture whose rows run from the top down. Empty when the size does not
// match the pixels.
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgbaTopDown);

// Writes the picture as a PNG file, making its folder first. On failure answers false with the
// reason in `error`.
bool WritePngFile(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgbaTopDown,
                  std::string& error);

}  // namespace engine
