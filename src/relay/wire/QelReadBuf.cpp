#include "relay/wire/QelReadBuf.h"

#include <algorithm>
#include <cstring>

#include "relay/wire/QelError.h"

namespace naval::cs_relay {

void QelReadBuf::set(std::span<const uint8_t> array, int32_t size) {
    beginPtr = array.data();
    position = 0;
    length =
        beginPtr ? static_cast<int32_t>(std::clamp<int64_t>(size, 0, static_cast<int64_t>(array.size()))) : 0;
    IsNetEndian = true;
}

uint64_t QelReadBuf::Decode(int32_t at, int n) const {
    uint64_t value = 0;
    for (int i = 0; i < n; ++i) {
        const int shift = IsNetEndian ? 8 * (n - 1 - i) : 8 * i;
        value |= static_cast<uint64_t>(beginPtr[at + i]) << shift;
    }
    return value;
}

int QelReadBuf::ReadBits(uint64_t& value, int n) {
    if (!beginPtr) return QelError::QEL_ERR_ARG_IS_NULL;
    if (length - position < n) return QelError::QEL_ERR_SHORT_BUF_FOR_READ;
    value = Decode(position, n);
    position += n;
    return QelError::QEL_NO_ERROR;
}

template <class T>
static int ReadInto(int r, uint64_t bits, T& value) {
    if (r == 0) value = static_cast<T>(bits);
    return r;
}

int QelReadBuf::readUInt8(uint8_t& value) {
    uint64_t v = 0;
    const int r = ReadBits(v, 1);
    return ReadInto(r, v, value);
}
int QelReadBuf::readInt8(int8_t& value) {
    uint64_t v = 0;
    const int r = ReadBits(v, 1);
    return ReadInto(r, static_cast<uint8_t>(v), value);
}
int QelReadBuf::readInt16(int16_t& value) {
    uint64_t v = 0;
    const int r = ReadBits(v, 2);
    return ReadInto(r, static_cast<uint16_t>(v), value);
}
int QelReadBuf::readUInt16(uint16_t& value) {
    uint64_t v = 0;
    const int r = ReadBits(v, 2);
    return ReadInto(r, v, value);
}
int QelReadBuf::readInt32(int32_t& value) {
    uint64_t v = 0;
    const int r = ReadBits(v, 4);
    return ReadInto(r, static_cast<uint32_t>(v), value);
}
int QelReadBuf::readUInt32(uint32_t& value) {
    uint64_t v = 0;
    const int r = ReadBits(v, 4);
    return ReadInto(r, v, value);
}
int QelReadBuf::readInt64(int64_t& value) {
    uint64_t v = 0;
    const int r = ReadBits(v, 8);
    return ReadInto(r, v, value);
}

int QelReadBuf::readUInt16(uint16_t& value, int32_t pos) {
    if (!beginPtr) return QelError::QEL_ERR_ARG_IS_NULL;
    if (pos < 0 || length - pos < 2) return QelError::QEL_ERR_SHORT_BUF_FOR_READ;
    value = static_cast<uint16_t>(Decode(pos, 2));
    return QelError::QEL_NO_ERROR;
}

int QelReadBuf::readInt16(int16_t& value, int32_t pos) {
    uint16_t v = 0;
    const int r = readUInt16(v, pos);
    return ReadInto(r, v, value);
}

int QelReadBuf::readBytes(std::span<uint8_t> dest, int32_t count) {
    if (!beginPtr) return QelError::QEL_ERR_ARG_IS_NULL;
    if (count < 0 || dest.size() < static_cast<size_t>(count)) return QelError::QEL_ERR_ARG_IS_NULL;
    if (length - position < count) return QelError::QEL_ERR_SHORT_BUF_FOR_READ;
    if (count > 0) std::memcpy(dest.data(), beginPtr + position, static_cast<size_t>(count));
    position += count;
    return QelError::QEL_NO_ERROR;
}

}  // namespace naval::cs_relay
