#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace naval::cs_relay {

// Serialization target of every relay record. Writes are bounds-checked against `length`
// and leave the buffer untouched when they fail.
class QelWriteBuf {
  public:
    // Owns a zero-filled array of `size` bytes.
    explicit QelWriteBuf(int32_t size);
    // Writes into the caller's array, which the caller keeps owning. `length` is `size`, clamped
    // to the array so that a wrong size can never reach past it; an absent array gives length 0.
    QelWriteBuf(std::span<uint8_t> array, int32_t size);

    QelWriteBuf(const QelWriteBuf&) = delete;
    QelWriteBuf& operator=(const QelWriteBuf&) = delete;

    void _set(std::span<uint8_t> array, int32_t size);

    int writeUInt8(uint8_t value) { return WriteBits(value, 1); }
    int writeInt8(int8_t value) { return WriteBits(static_cast<uint8_t>(value), 1); }
    int writeUInt16(uint16_t value) { return WriteBits(value, 2); }
    int writeInt16(int16_t value) { return WriteBits(static_cast<uint16_t>(value), 2); }
    int writeUInt32(uint32_t value) { return WriteBits(value, 4); }
    int writeInt32(int32_t value) { return WriteBits(static_cast<uint32_t>(value), 4); }
    int writeInt64(int64_t value) { return WriteBits(static_cast<uint64_t>(value), 8); }

    // Back-patch at an absolute index, most significant byte first; `position` does not move.
    int writeUInt16(uint16_t value, int32_t pos);
    int writeInt16(int16_t value, int32_t pos) { return writeUInt16(static_cast<uint16_t>(value), pos); }

    // Copies src[0..count-1]; a source shorter than count is refused with QEL_ERR_ARG_IS_NULL.
    int writeBytes(std::span<const uint8_t> src, int32_t count);

    int32_t getUsedSize() const { return position; }
    uint8_t* getBeginPtr() { return beginPtr; }
    int32_t getLength() const { return length; }

    bool IsNetEndian = true;

  private:
    int WriteBits(uint64_t value, int n);

    std::vector<uint8_t> owned_;
    uint8_t* beginPtr = nullptr;
    int32_t position = 0;
    int32_t length = 0;
};

}  // namespace naval::cs_relay
