#include "engine/services/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

FolderLock::~FolderLock() { Release(); }

FolderLock::FolderLock(FolderLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        _fd = std::exchange(other._fd, -1);
    }
    return *this;
}

void FolderLock::Release() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
}

FolderLock::Result FolderLock::Take(const std::filesystem::path& dir, bool wait, std::string& error) {
    Release();
    // The folder itself is locked, so nothing is left in it; each open is a holder of its own,
    // so two games of one process exclude each other too.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return Result::Failed;
    }
    int locked = 0;
    do {
        locked = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool busy = errno == EWOULDBLOCK;
        error = busy ? "another game holds it" : std::strerror(errno);
        ::close(fd);
        return busy ? Result::Busy : Result::Failed;
    }
    _fd = fd;
    return Result::Taken;
}

}  // namespace engine
