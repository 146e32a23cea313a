/*
 * Saves one finished picture under every path waiting in the request queue. The rows are flipped
 * once into a shared buffer, which is then written to each file; paths that succeed join the
 * written list, and failures go to the log.
 */
#include "engine/services/ScreenCapture.h"

#include <algorithm>
#include <string>

#include "engine/services/Log.h"
#include "engine/services/PngFile.h"

namespace engine {

int ScreenCapture::Fulfil(int width, int height, std::span<const std::uint8_t> rgbaBottomUp) {
    const std::vector<std::filesystem::path> requests = std::move(_requests);
    // The queue is emptied before writing, so each request is tried once and a failed file is not
    // tried again next frame.
    _requests.clear();
    if (requests.empty()) return 0;
    const std::size_t row = static_cast<std::size_t>(std::max(width, 0)) * 4;
    std::vector<std::uint8_t> topDown(rgbaBottomUp.size());
    if (width > 0 && height > 0 && rgbaBottomUp.size() == row * static_cast<std::size_t>(height)) {
        for (int y = 0; y < height; ++y) {
            // With height 3, output row 0 comes from source row 2. The exact size check above
            // keeps the subspan inside the picture.
            const auto src = rgbaBottomUp.subspan(static_cast<std::size_t>(height - 1 - y) * row, row);
            std::copy(src.begin(), src.end(),
                      topDown.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
        }
    }
    int count = 0;
    for (const auto& file : requests) {
        std::string error;
        if (WritePngFile(file, width, height, topDown, error)) {
            _written.push_back(file);
            ++count;
        } else {
            _log.Error("Could not save the screenshot " + file.string() + ": " + error);
        }
    }
    return count;
}

}  // namespace engine
