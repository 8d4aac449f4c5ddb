#pragma once

// Writing files into the writable data folder, which other processes (a second client on the
// same folder) and other users' planted links may share:
//   - a file is created new or not at all: an existing file or a symbolic link in its place is
//     refused, never followed or truncated;
//   - a whole file is replaced through a temporary file of a name unique to this write, in the
//     same folder, renamed over the old one, so two writers never share a temporary file and a
//     reader sees the old content or the new one, never half of either;
//   - failures (a full disk, a file-size limit) come back as errno values with a readable text.
//     std::string error;
//     if (!AtomicFile::Replace(folder / "settings.json", text, error)) Debug::LogError(error);

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace naval {

class AtomicFile {
  public:
    // Opens `path` for writing as a new file (O_CREAT | O_EXCL | O_NOFOLLOW); -1 and `error`
    // (naming the path and why) when anything is there already or it cannot be made.
    static int CreateNew(const std::filesystem::path& path, std::string& error, int mode = 0644);
    // Opens the regular file `path` for writing in place (made when missing, emptied with
    // `truncate`), never through a symbolic link: a link standing there is removed (the link, not
    // what it points at), a new file is made and `replacedLink` says so. -1 and `error` (naming the
    // path and why) when something else stands there (a directory, a FIFO, a device) or it cannot
    // be opened.
    static int OpenInPlace(const std::filesystem::path& path, bool truncate, std::string& error,
                           bool* replacedLink = nullptr);
    // A name beside `target` that no other write uses: "<target name>.<unique>.part".
    static std::filesystem::path TempNameFor(const std::filesystem::path& target);
    // Writes all of `bytes` to `fd`; 0, or the errno of the failure.
    static int WriteAll(int fd, const void* bytes, std::size_t size);
    // Writes `bytes` to a new temporary file beside `target` and renames it over `target`;
    // false and `error` when any step fails, and then `target` is as it was.
    static bool Replace(const std::filesystem::path& target, std::string_view bytes, std::string& error);
    // Removes the temporary files (see TempNameFor) in `folder` last changed longer ago than
    // `age`: those a killed writer left behind. Writes under way are far younger.
    static int RemoveStaleTemps(const std::filesystem::path& folder, std::chrono::seconds age);
    static bool IsTempName(std::string_view fileName);
};

}  // namespace naval
