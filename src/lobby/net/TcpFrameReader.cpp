/*
 * Received bytes collect in one buffer and an offset moves over them, so taking a frame shifts
 * nothing. The caller appends each read, then calls Next until it yields none; a bad length
 * latches the failure, and both methods then do nothing.
 */
#include "lobby/net/TcpFrameReader.h"

#include "lobby/net/LobbyTypes.h"

namespace naval {

void TcpFrameReader::Append(std::span<const std::uint8_t> bytes) {
    if (failed_) return;
    // With 60 of 100 bytes consumed, 40 are moved: a shift never moves more than was consumed.
    if (start_ > 0 && start_ * 2 >= buffer_.size()) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::optional<std::vector<std::uint8_t>> TcpFrameReader::Next() {
    if (failed_ || buffered() < 4) return std::nullopt;
    const std::uint8_t* p = buffer_.data() + start_;
    const auto length = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
    if (length < 0 || static_cast<std::size_t>(length) > kMaxLobbyFrameBytes) {
        failed_ = true;
        error_ =
            "frame length " + std::to_string(length) + " outside 0.." + std::to_string(kMaxLobbyFrameBytes);
        buffer_.clear();
        start_ = 0;
        return std::nullopt;
    }
    // A length of 0 gives an empty frame, which is distinct from no frame.
    const std::size_t whole = 4 + static_cast<std::size_t>(length);
    if (buffered() < whole) return std::nullopt;
    std::vector<std::uint8_t> frame(p + 4, p + whole);
    start_ += whole;
    if (start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    }
    return frame;
}

}  // namespace naval
