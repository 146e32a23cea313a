#pragma once

#include <filesystem>
#include <fstream>
#include <utility>

namespace testsupport {

// Width and height from a PNG file's header; zero when it is no PNG.
inline std::pair<int, int> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' || header[2] != 'N' ||
        header[3] != 'G') {
        return {0, 0};
    }
    auto be = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {be(16), be(20)};
}

}  // namespace testsupport
