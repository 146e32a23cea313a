/*
 * Writes, creates, appends to and reads whole files through POSIX calls, reporting failure by
 * return value with a reason in `error`. Replacing and creating share one path: the bytes go to a
 * new temporary file beside the target, are synced and closed, and only then take the target's
 * name, so a reader opening that name doesn't find a half-written file. The two differ only in
 * that last step, a rename or a hard link. Each successful write also sweeps old temporaries of
 * the same target, matched by their name prefix. Appending works on the file in place and cuts a
 * failed line off again.
 */
#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <system_error>

namespace engine {

namespace {

// Must be called straight after the failing call, since any later one may overwrite errno.
std::string Reason() { return std::strerror(errno); }

constexpr const char* kTempMark = ".tmp-";
constexpr int kNameAttempts = 64;

std::string RandomSuffix() {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device entropy;
    // Both bounds are included, so 0 to 35 covers exactly the 36 digits.
    std::uniform_int_distribution<int> pick(0, 35);
    std::string out(12, '0');
    for (char& c : out) c = kDigits[pick(entropy)];
    return out;
}

// Creates a new file for writing; never opens one that exists or follows a link.
int CreateExclusive(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// Loops because write may accept only part of the buffer: if 4096 of 10000 bytes go through, the
// next call starts at offset 4096 with 5904 left. An interrupted call is repeated; on false, errno
// still holds the cause.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Removes the temporary files of `target` that a killed run left, once no write can still own them.
void RemoveStaleTemps(const std::filesystem::path& dir, const std::string& target,
                      std::chrono::seconds olderThan = std::chrono::minutes(1)) {
    const std::string prefix = target + kTempMark;
    const auto cutoff = std::filesystem::file_time_type::clock::now() - olderThan;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Matches at position 0 only, so for target `a.txt` the entry `a.txt.tmp-x1` qualifies but
        // `ba.txt.tmp-x1` doesn't.
        if (name.rfind(prefix, 0) != 0) continue;
        std::error_code statError;
        // Looks at the entry itself rather than at what a link points to, so a link to a directory
        // isn't skipped as a directory.
        const auto status = it->symlink_status(statError);
        if (statError || std::filesystem::is_directory(status)) continue;
        const auto written = std::filesystem::last_write_time(it->path(), statError);
        // A link's own age is not at hand; a planted link is removed whatever its target's age.
        if (!std::filesystem::is_symlink(status) && (statError || written > cutoff)) continue;
        ::unlink(it->path().c_str());
    }
}

// Replace takes over an existing target; CreateOnly fails and leaves it untouched.
enum class Put { Replace, CreateOnly };

bool PutFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error,
             const std::function<std::string()>& suffixes, Put put);

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error) {
    return WriteFileAtomically(path, bytes, error, RandomSuffix);
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error,
                         const std::function<std::string()>& suffixes) {
    return PutFile(path, bytes, error, suffixes, Put::Replace);
}

bool CreateFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error) {
    return PutFile(path, bytes, error, RandomSuffix, Put::CreateOnly);
}

namespace {

bool PutFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error,
             const std::function<std::string()>& suffixes, Put put) {
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        // Staying in the target's directory keeps both names on one file system, which rename and
        // link require.
        temp = path.string() + kTempMark + suffixes();
        fd = CreateExclusive(temp);
        // Only a taken name is worth another suffix; other errors, such as a missing directory,
        // would recur on each attempt.
        if (fd < 0 && errno != EEXIST && errno != ELOOP) break;
    }
    if (fd < 0) {
        error = errno == EEXIST || errno == ELOOP ? "no free temporary name beside it" : Reason();
        return false;
    }
    // Takes the reason first, because close and unlink may change errno. `closed` prevents a
    // second close of a descriptor number that may since have been reused.
    const auto fail = [&](bool closed) {
        error = Reason();
        if (!closed) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    // The data must reach the disk before the name does, or a crash could leave the target's name
    // on incomplete contents.
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) return fail(false);
    if (::close(fd) != 0) return fail(true);
    if (put == Put::CreateOnly) {
        // A hard link is made only where no file is: of two writers, one wins and one is told.
        const bool linked = ::link(temp.c_str(), path.c_str()) == 0;
        // Saved before the unlink below can overwrite it.
        const int linkError = errno;
        ::unlink(temp.c_str());
        if (!linked) {
            error = linkError == EEXIST ? "it already exists" : std::strerror(linkError);
            return false;
        }
    } else if (::rename(temp.c_str(), path.c_str()) != 0) {
        return fail(true);
    }
    // Make the rename itself durable.
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
    // The target is already in place here, so failing to open or sync the directory doesn't turn
    // the result into a failure.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    RemoveStaleTemps(dir, path.filename().string());
    return true;
}

}  // namespace

void RemoveLeftoverTemps(const std::filesystem::path& path, std::chrono::seconds olderThan) {
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
    RemoveStaleTemps(dir, path.filename().string(), olderThan);
}

bool AppendLine(const std::filesystem::path& path, const std::string& line, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason();
        return false;
    }
    struct stat info {};
    const bool sized = ::fstat(fd, &info) == 0;
    // Joined first so that line and newline normally go out in one write, at the end of the file
    // thanks to O_APPEND.
    const std::string whole = line + '\n';
    if (!WriteAll(fd, {reinterpret_cast<const std::uint8_t*>(whole.data()), whole.size()})) {
        error = Reason();
        // Restores the length measured before the write, removing whatever part of the line got
        // in.
        if (sized && ::ftruncate(fd, info.st_size) != 0) error += "; a part of the line may be left";
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = Reason();
        return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path, std::string& error,
                                                       std::size_t maxBytes) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer; it is refused below instead.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = Reason();
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = Reason();
        ::close(fd);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    std::vector<std::uint8_t> data;
    std::uint8_t chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // End of file; an empty file therefore gives an empty vector, not nullopt.
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason();
            ::close(fd);
            return std::nullopt;
        }
        // The subtraction can't wrap, as `data` never grows past `maxBytes`. With a limit of 5000
        // and 4096 bytes held, a further 904 are accepted and 905 refused.
        if (static_cast<std::size_t>(n) > maxBytes - data.size()) {
            error = "larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return std::nullopt;
        }
        data.insert(data.end(), chunk, chunk + n);
    }
    ::close(fd);
    return data;
}

}  // namespace engine
