#pragma once

#include <cstdint>
#include <span>

namespace naval::cs_relay {

// Deserialization source of every relay record. Reads are bounds-checked against `length`;
// a failed read leaves `position` and the destination untouched.
class QelReadBuf {
  public:
    QelReadBuf() = default;
    // Reads the caller's array; `length` is `size` clamped to the array (0 for an absent array).
    QelReadBuf(std::span<const uint8_t> array, int32_t size) { set(array, size); }

    void set(std::span<const uint8_t> array, int32_t size);

    int readUInt8(uint8_t& value);
    int readInt8(int8_t& value);
    int readInt16(int16_t& value);
    int readUInt16(uint16_t& value);
    int readInt32(int32_t& value);
    int readUInt32(uint32_t& value);
    int readInt64(int64_t& value);

    // Peek at an absolute index in the buffer's byte order; `position` does not move.
    int readInt16(int16_t& value, int32_t pos);
    int readUInt16(uint16_t& value, int32_t pos);

    // Copies count bytes into dest[0..count-1]; a destination shorter than count is refused with
    // QEL_ERR_ARG_IS_NULL.
    int readBytes(std::span<uint8_t> dest, int32_t count);

    int32_t getUsedSize() const { return position; }
    int32_t getLeftSize() const { return length - position; }

    bool IsNetEndian = true;

  private:
    int ReadBits(uint64_t& value, int n);
    uint64_t Decode(int32_t at, int n) const;

    const uint8_t* beginPtr = nullptr;
    int32_t position = 0;
    int32_t length = 0;
};

}  // namespace naval::cs_relay
