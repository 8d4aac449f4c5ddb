/*
 * Writes integers and byte runs into an owned or borrowed array behind one cursor. Sequential
 * writes check for room first and move position only on success, so position stays between 0 and
 * length and their subtraction cannot overflow.
 */
#include "relay/wire/QelWriteBuf.h"

#include <algorithm>
#include <cstring>

#include "relay/wire/QelError.h"

namespace naval::cs_relay {

QelWriteBuf::QelWriteBuf(int32_t size) : owned_(static_cast<size_t>(std::max(size, 0)), 0) {
    beginPtr = owned_.data();
    length = static_cast<int32_t>(owned_.size());
}

QelWriteBuf::QelWriteBuf(std::span<uint8_t> array, int32_t size) {
    _set(array, size);
}

void QelWriteBuf::_set(std::span<uint8_t> array, int32_t size) {
    owned_.clear();
    beginPtr = array.data();
    position = 0;
    // A 10-byte array with size 20 gets length 10; a negative size gets 0.
    length =
        beginPtr ? static_cast<int32_t>(std::clamp<int64_t>(size, 0, static_cast<int64_t>(array.size()))) : 0;
    IsNetEndian = true;
}

int QelWriteBuf::WriteBits(uint64_t value, int n) {
    if (!beginPtr) return QelError::QEL_ERR_ARG_IS_NULL;
    if (length - position < n) return QelError::QEL_ERR_SHORT_BUF_FOR_WRITE;
    uint8_t* p = beginPtr + position;
    for (int i = 0; i < n; ++i) {
        // n counts bytes: 0x1234 with n = 2 is stored as 12 34, or 34 12 when IsNetEndian is off.
        const int shift = IsNetEndian ? 8 * (n - 1 - i) : 8 * i;
        p[i] = static_cast<uint8_t>(value >> shift);
    }
    position += n;
    return QelError::QEL_NO_ERROR;
}

int QelWriteBuf::writeUInt16(uint16_t value, int32_t pos) {
    if (!beginPtr) return QelError::QEL_ERR_ARG_IS_NULL;
    // Room is measured from pos, not position, and the byte order ignores IsNetEndian.
    if (pos < 0 || length - pos < 2) return QelError::QEL_ERR_SHORT_BUF_FOR_WRITE;
    beginPtr[pos] = static_cast<uint8_t>(value >> 8);
    beginPtr[pos + 1] = static_cast<uint8_t>(value);
    return QelError::QEL_NO_ERROR;
}

int QelWriteBuf::writeBytes(std::span<const uint8_t> src, int32_t count) {
    if (!beginPtr) return QelError::QEL_ERR_ARG_IS_NULL;
    // The negative test must come first, since the cast would turn -1 into a huge size.
    if (count < 0 || src.size() < static_cast<size_t>(count)) return QelError::QEL_ERR_ARG_IS_NULL;
    if (length - position < count) return QelError::QEL_ERR_SHORT_BUF_FOR_WRITE;
    // An empty source may have a null pointer, which memcpy must not receive.
    if (count > 0) std::memcpy(beginPtr + position, src.data(), static_cast<size_t>(count));
    position += count;
    return QelError::QEL_NO_ERROR;
}

}  // namespace naval::cs_relay
