#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace naval {

// Splits the TCP byte stream into frames: an int32 little-endian length L, then L
// bytes. Holds at most one incomplete frame plus the bytes of one read.
class TcpFrameReader {
  public:
    void Append(std::span<const std::uint8_t> bytes);
    // The next whole frame, or none until more bytes arrive. After a length outside
    // 0..kMaxLobbyFrameBytes the stream is lost: failed() is true and no frame follows.
    std::optional<std::vector<std::uint8_t>> Next();
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    std::size_t buffered() const { return buffer_.size() - start_; }

  private:
    std::vector<std::uint8_t> buffer_;
    std::size_t start_ = 0;
    bool failed_ = false;
    std::string error_;
};

}  // namespace naval
