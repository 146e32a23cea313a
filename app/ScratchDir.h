#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace Quillmarch::app {

// A folder of its own in the temporary folder, for files the solver reads, removed with it.
// Path() is empty when none could be made.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix) {
        std::random_device random;
        std::error_code ec;
        for (int attempt = 0; attempt < 16 && _path.empty(); ++attempt) {
            std::filesystem::path candidate =
                std::filesystem::temp_directory_path(ec) / (prefix + "-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate, ec)) _path = std::move(candidate);
        }
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace Quillmarch::app
