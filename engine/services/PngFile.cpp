/*
 * Encodes RGBA pixels to PNG bytes in memory and saves them through WriteFileAtomically. The stb
 * encoder is compiled into this file with static functions and without its own file output, so the
 * bytes arrive through a callback.
 */
#include "engine/services/PngFile.h"

#include <system_error>

#include "engine/services/AtomicFile.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgbaTopDown) {
    std::vector<std::uint8_t> out;
    // The encoder gets a bare pointer and no length, so the size must match exactly: 2 by 3 pixels
    // need 24 bytes. Widening before the multiplication keeps large sizes from overflowing an int.
    if (width <= 0 || height <= 0 ||
        rgbaTopDown.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return out;
    }
    // Without captures the lambda converts to the plain function pointer that stb expects; the
    // vector travels through `context`.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    // Rows are packed without padding, hence a stride of width * 4. Clearing drops partial output,
    // so a failure also shows as an empty result.
    if (!stbi_write_png_to_func(append, &out, width, height, 4, rgbaTopDown.data(), width * 4)) out.clear();
    return out;
}

bool WritePngFile(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgbaTopDown,
                  std::string& error) {
    const std::vector<std::uint8_t> png = EncodePng(width, height, rgbaTopDown);
    if (png.empty()) {
        error = "the picture is empty or its size does not match its pixels";
        return false;
    }
    std::error_code ec;
    // A bare file name has no folder to make.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            error = "cannot make the folder " + file.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    return WriteFileAtomically(file, png, error);
}

}  // namespace engine
