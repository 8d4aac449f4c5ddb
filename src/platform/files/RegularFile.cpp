/*
 * Reads a whole file into memory after checking, on the already open descriptor, that it is a
 * regular file within the size limit. Each refusal goes through one local helper that sets the
 * text and the failure code together, and the descriptor is closed by its owner on every return.
 */
#include "platform/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace naval {

namespace {

// Completes the message "is ..." for a mode already known not to be a regular file.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

// Sole owner of a descriptor, hence not copyable: a copy would close the same number twice. A
// negative value, from a failed open, is left alone.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::optional<std::string> RegularFile::Read(const std::filesystem::path& file, std::string& error,
                                             std::uint64_t limit, Failure* failure) {
    // `error` is written only here, so after a success it still holds its earlier text; callers
    // should test the returned optional.
    auto fail = [&](Failure f, const std::string& why) -> std::optional<std::string> {
        error = file.string() + ": " + why;
        if (failure != nullptr) *failure = f;
        return std::nullopt;
    };
    if (failure != nullptr) *failure = Failure::None;
    // Non-blocking, so that opening a FIFO without a writer returns at once;
    // the type is then taken from the open file itself, not from an earlier look.
    const Fd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        // Kept before any string is built, which could change errno.
        const int e = errno;
        return fail(e == ENOENT ? Failure::Missing : Failure::Unreadable, std::strerror(e));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return fail(Failure::Unreadable, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(Failure::NotRegular, std::string("is ") + KindOf(st.st_mode));
    // Refuses by the reported size before reading: 10 bytes with a limit of 9 stop here, while 10
    // with a limit of 10 pass.
    if (static_cast<std::uint64_t>(st.st_size) > limit)
        return fail(Failure::TooLarge,
                    "is " + std::to_string(st.st_size) + " bytes, more than " + std::to_string(limit));
    std::string out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(Failure::Unreadable, std::strerror(errno));
        }
        // End of file, not the reported size, ends the loop, so a file that shrank or grew
        // meanwhile is returned as it was read.
        if (n == 0) break;
        // A file that grows while it is read still keeps the bound.
        if (out.size() + static_cast<std::size_t>(n) > limit)
            return fail(Failure::TooLarge, "is more than " + std::to_string(limit) + " bytes");
        out.append(chunk, static_cast<std::size_t>(n));
    }
    return out;
}

}  // namespace naval
