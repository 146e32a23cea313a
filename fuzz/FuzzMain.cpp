// One libFuzzer binary per reader: QM_FUZZ_TARGET names its entry in FuzzTargets.cpp.
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "fuzz/FuzzTargets.h"

namespace {

// A folder of this process for the files the readers take, removed when the process ends.
class ScratchDir {
public:
    ScratchDir() : _path(Base() / ("quillmarch-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_path);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    // In memory where the system offers it: the readers of files then run many times faster.
    static std::filesystem::path Base() {
        std::error_code ec;
        return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                             : std::filesystem::temp_directory_path();
    }

    std::filesystem::path _path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Quillmarch::fuzz::Target target = [] {
        const auto found = Quillmarch::fuzz::FindTarget(QM_FUZZ_TARGET);
        if (!found) std::abort();
        return found;
    }();
    static const ScratchDir scratch;
    target({data, size}, scratch.Path());
    return 0;
}
