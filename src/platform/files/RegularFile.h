#pragma once

// Reading the files the client is given (settings, tables, replays, frame
// files, archives ...). Any of them may turn out to be a directory, a FIFO or
// a device in place of the file: such a path is refused with an error instead
// of an open that blocks for ever or a read that fails half way.
//     std::string error;
//     if (auto bytes = RegularFile::Read(path, error)) Parse(*bytes);
//     else Debug::LogError(error);

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace naval {

class RegularFile {
  public:
    enum class Failure { None, Missing, NotRegular, TooLarge, Unreadable };

    // The whole content of `file` when it is a regular file of at most
    // `limit` bytes; otherwise nothing, `error` names the file and why, and
    // `failure` (when given) says which case it was.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string& error,
                                           std::uint64_t limit = std::numeric_limits<std::uint64_t>::max(),
                                           Failure* failure = nullptr);
};

}  // namespace naval
