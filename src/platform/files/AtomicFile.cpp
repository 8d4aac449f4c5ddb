/*
 * Creates, overwrites and swaps files through raw POSIX descriptors, so that links and special
 * files can be told apart at the open itself. Replace chains the pieces: a unique name, an
 * exclusive create, a full write, a sync, a close and a rename, in that order. IsTempName
 * recognises the names TempNameFor builds, which lets RemoveStaleTemps pick leftovers by name and
 * age. The only state kept between calls is the seed and counter behind the unique names.
 */
#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace naval {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kTempSuffix = ".part";
// Must match the width in the "%016llx" format below; IsTempName relies on it to find the digits.
constexpr std::size_t kUniqueDigits = 16;

std::string Unique() {
    // Seeded once per process; the counter keeps this process's names apart, the seed and the
    // process id keep processes apart. O_EXCL still settles any collision.
    static const std::uint64_t seed = [] {
        std::random_device rd;
        return (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^ static_cast<std::uint64_t>(::getpid());
    }();
    static std::atomic<std::uint64_t> counter{0};
    // The multiplier is odd and the shift-xor reversible, so different counter values give
    // different results within one process until the counter wraps.
    std::uint64_t v = seed + 0x9E3779B97F4A7C15ull * ++counter;
    v ^= v >> 31;
    char buf[kUniqueDigits + 1];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}
}  // namespace

int AtomicFile::CreateNew(const fs::path& path, std::string& error, int mode) {
    // With O_CREAT, O_EXCL makes a symbolic link count as existing, even a dangling one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                          static_cast<mode_t>(mode));
    if (fd < 0) {
        // Saved first, since building the text may change errno.
        const int e = errno;
        error = path.string() + ": " +
                (e == EEXIST ? std::string("something is in its place already (refused, not followed)")
                             : std::string(std::strerror(e)));
    }
    return fd;
}

int AtomicFile::OpenInPlace(const fs::path& path, bool truncate, std::string& error, bool* replacedLink) {
    if (replacedLink != nullptr) *replacedLink = false;
    // Non-blocking, so that a FIFO without a reader is refused at once instead of waited on.
    const int flags =
        O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (truncate ? O_TRUNC : 0);
    int fd = ::open(path.c_str(), flags, 0644);
    // O_NOFOLLOW reports a link at the last path component as ELOOP, but a loop among the parent
    // folders gives the same code, so lstat decides whether there is a link here to remove.
    if (fd < 0 && errno == ELOOP) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            if (::unlink(path.c_str()) != 0) {
                error = path.string() +
                        ": a symbolic link in its place cannot be removed: " + std::strerror(errno);
                return -1;
            }
            if (replacedLink != nullptr) *replacedLink = true;
            fd = CreateNew(path, error);
            if (fd < 0) return -1;
        } else {
            // lstat may have changed errno; the report below needs the first cause.
            errno = ELOOP;
        }
    }
    if (fd < 0) {
        error = path.string() + ": " + std::strerror(errno);
        return -1;
    }
    // Asked of the open descriptor, so the answer is about the very file that will be written.
    // This also catches a FIFO that has a reader, which opens without an error.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path.string() + ": not a regular file (refused)";
        ::close(fd);
        return -1;
    }
    // Writes to a regular file block as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

fs::path AtomicFile::TempNameFor(const fs::path& target) {
    return target.parent_path() / (target.filename().string() + "." + Unique() + std::string(kTempSuffix));
}

// A write may take only part of the bytes, so the loop goes on from `done`. With room for 100 of
// 1000 bytes, one call can return 100 and the next fails with the errno returned here.
int AtomicFile::WriteAll(int fd, const void* bytes, std::size_t size) {
    const char* p = static_cast<const char*>(bytes);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // No progress and no errno: reported as an error instead of looping for ever.
        if (n == 0) return EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

bool AtomicFile::Replace(const fs::path& target, std::string_view bytes, std::string& error) {
    const fs::path tmp = TempNameFor(target);
    const int fd = CreateNew(tmp, error);
    if (fd < 0) return false;
    int e = WriteAll(fd, bytes.data(), bytes.size());
    // On disk before the rename, so that a crash leaves the old content or the new, not an empty file.
    if (e == 0 && ::fdatasync(fd) != 0 && errno != EINVAL) e = errno;
    // Closed on every path, but an earlier error is kept as the reason.
    if (::close(fd) != 0 && e == 0) e = errno;
    // A rename acts on the name, so a link at `target` is itself replaced and what it points at
    // stays as it was.
    if (e == 0 && std::rename(tmp.c_str(), target.c_str()) != 0) {
        e = errno;
        error = "cannot replace " + target.string() + ": " + std::strerror(e);
    } else if (e != 0) {
        error = "cannot write " + tmp.string() + ": " + std::strerror(e);
    }
    if (e != 0) ::unlink(tmp.c_str());
    return e == 0;
}

// The shortest match has 23 characters: one of the target's name, a dot, 16 lower-case hex digits
// and ".part".
bool AtomicFile::IsTempName(std::string_view name) {
    if (name.size() < kUniqueDigits + 1 + kTempSuffix.size() + 1 || !name.ends_with(kTempSuffix))
        return false;
    const std::string_view unique =
        name.substr(name.size() - kTempSuffix.size() - kUniqueDigits, kUniqueDigits);
    if (name[name.size() - kTempSuffix.size() - kUniqueDigits - 1] != '.') return false;
    for (char c : unique)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

int AtomicFile::RemoveStaleTemps(const fs::path& folder, std::chrono::seconds age) {
    std::error_code ec;
    int removed = 0;
    const auto now = fs::file_time_type::clock::now();
    // Looks at this folder only, not below it; one that cannot be opened ends the loop at once and
    // gives 0.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsTempName(it->path().filename().string())) continue;
        std::error_code e2;
        // A link is looked at, never through.
        if (!it->is_regular_file(e2) || it->is_symlink(e2)) continue;
        const auto changed = it->last_write_time(e2);
        // A time in the future gives a negative age, so for a non-negative `age` that file is
        // kept.
        if (e2 || now - changed < age) continue;
        if (fs::remove(it->path(), e2)) ++removed;
    }
    return removed;
}

}  // namespace naval
