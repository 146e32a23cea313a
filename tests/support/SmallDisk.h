#pragma once

#include <sys/mount.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace testsupport {

// A tiny filesystem of its own (tmpfs), to see what the game does when the disk is full.
// Mounting needs root; `mounted()` says whether it worked, so tests can skip without it.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& size = "64k") {
        const std::string options = "size=" + size + ",mode=0755";
        _mounted = ::mount("tmpfs", _dir.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (_mounted) ::umount2(_dir.path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return _mounted; }
    const std::filesystem::path& path() const { return _dir.path(); }

    // Fills what is left of the disk.
    void Fill() const {
        std::ofstream filler(_dir / "filler", std::ios::binary);
        const std::vector<char> block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {}
    }

private:
    TempDir _dir;
    bool _mounted = false;
};

}  // namespace testsupport
