/*
 * Renames a damaged file to the first free name beside it and leaves existing copies untouched.
 * Each candidate goes through a rename that refuses to replace, and errno tells the search whether
 * to try the next name or give up.
 */
#include "engine/services/SetAside.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Renames unless `to` exists, never replacing it.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    const int result = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (result == 0 || errno != EINVAL) return result;
    // A filesystem without the flag: check first, as well as it can be done.
    std::error_code ec;
    // The link itself is examined, so a dangling link still counts as taken, and so does a status
    // that cannot be read.
    if (std::filesystem::symlink_status(to, ec).type() != std::filesystem::file_type::not_found) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
}

}  // namespace

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string& error) {
    for (int copy = 0; copy < kMaxSetAsideCopies; ++copy) {
        std::filesystem::path aside = file.string() + ".corrupt";
        if (copy > 0) aside += "." + std::to_string(copy);
        if (RenameNoReplace(file, aside) == 0) return aside;
        // Only a taken name is worth another try; other errors end the search with the system's
        // reason.
        if (errno != EEXIST && errno != ENOTEMPTY) {
            error = std::strerror(errno);
            return std::nullopt;
        }
    }
    error = "the " + std::to_string(kMaxSetAsideCopies) + " names for damaged copies beside it are all taken";
    return std::nullopt;
}

}  // namespace engine
