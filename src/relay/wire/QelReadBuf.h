#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "relay/wire/QelError.h"

namespace naval::cs_relay {

// Deserialization source of every relay record. Reads are bounds-checked against `length`;
// a failed read leaves `position` and the destination untouched.
class QelReadBuf {
  public:
    QelReadBuf() = default;
    // Reads the caller's array; `length` is `size` clamped to the array (0 for an absent array).
    QelReadBuf(std::span<const uint8_t> array, int32_t size) { set(array, size); }

    void set(std::span<const uint8_t> array, int32_t size);

    // Inline: a record's walk makes one of these per field, most of them a byte.
    int readUInt8(uint8_t& value) { return Read(value); }
    int readInt8(int8_t& value) { return Read(value); }
    int readInt16(int16_t& value) { return Read(value); }
    int readUInt16(uint16_t& value) { return Read(value); }
    int readInt32(int32_t& value) { return Read(value); }
    int readUInt32(uint32_t& value) { return Read(value); }
    int readInt64(int64_t& value) { return Read(value); }

    // Peek at an absolute index in the buffer's byte order; `position` does not move.
    int readInt16(int16_t& value, int32_t pos);
    int readUInt16(uint16_t& value, int32_t pos);

    // Copies count bytes into dest[0..count-1]; a destination shorter than count is refused with
    // QEL_ERR_ARG_IS_NULL.
    int readBytes(std::span<uint8_t> dest, int32_t count) {
        if (!beginPtr) return QelError::QEL_ERR_ARG_IS_NULL;
        if (count < 0 || dest.size() < static_cast<size_t>(count)) return QelError::QEL_ERR_ARG_IS_NULL;
        if (length - position < count) return QelError::QEL_ERR_SHORT_BUF_FOR_READ;
        const uint8_t* from = beginPtr + position;
        // An input's few bytes are copied in place rather than through a library call.
        if (count <= 16) {
            for (int32_t i = 0; i < count; ++i) dest[static_cast<size_t>(i)] = from[i];
        } else {
            std::memcpy(dest.data(), from, static_cast<size_t>(count));
        }
        position += count;
        return QelError::QEL_NO_ERROR;
    }

    int32_t getUsedSize() const { return position; }
    int32_t getLeftSize() const { return length - position; }

    bool IsNetEndian = true;

  private:
    template <class T>
    int Read(T& value) {
        constexpr int n = static_cast<int>(sizeof(T));
        if (!beginPtr) return QelError::QEL_ERR_ARG_IS_NULL;
        if (length - position < n) return QelError::QEL_ERR_SHORT_BUF_FOR_READ;
        value = static_cast<T>(Decode(position, n));
        position += n;
        return QelError::QEL_NO_ERROR;
    }
    uint64_t Decode(int32_t at, int n) const {
        uint64_t value = 0;
        for (int i = 0; i < n; ++i) {
            const int shift = IsNetEndian ? 8 * (n - 1 - i) : 8 * i;
            value |= static_cast<uint64_t>(beginPtr[at + i]) << shift;
        }
        return value;
    }

    const uint8_t* beginPtr = nullptr;
    int32_t position = 0;
    int32_t length = 0;
};

}  // namespace naval::cs_relay
