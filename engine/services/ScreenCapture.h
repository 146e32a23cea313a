#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace engine {

class Log;

// Screen captures asked for by the game, saved as PNG files by whoever draws the frame: the
// renderer reads the finished picture at the end of the frame (before it is shown) and hands
// it to Fulfil. Without a renderer the requests simply wait.
class ScreenCapture {
public:
    explicit ScreenCapture(Log& log) : _log(log) {}

    // Saves the next drawn frame, at the screen's own resolution, to `file` (relative paths
    // start at the working folder; missing folders are made).
    void Request(std::filesystem::path file) { _requests.push_back(std::move(file)); }
    bool pending() const { return !_requests.empty(); }
    const std::vector<std::filesystem::path>& requests() const { return _requests; }

    // Writes the picture (rows from the bottom up, as OpenGL reads them, four bytes a pixel) to
    // every waiting request and clears them. A file that cannot be written is logged with its
    // path and the reason. Answers how many files were written.
    int Fulfil(int width, int height, std::span<const std::uint8_t> rgbaBottomUp);

    // Every file written so far, oldest first.
    const std::vector<std::filesystem::path>& written() const { return _written; }

private:
    Log& _log;
    std::vector<std::filesystem::path> _requests;
    std::vector<std::filesystem::path> _written;
};

}  // namespace engine
