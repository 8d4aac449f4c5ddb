#include "relay/wire/QelReadBuf.h"

#include <algorithm>

namespace naval::cs_relay {

void QelReadBuf::set(std::span<const uint8_t> array, int32_t size) {
    beginPtr = array.data();
    position = 0;
    length =
        beginPtr ? static_cast<int32_t>(std::clamp<int64_t>(size, 0, static_cast<int64_t>(array.size()))) : 0;
    IsNetEndian = true;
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
    if (r == QelError::QEL_NO_ERROR) value = static_cast<int16_t>(v);
    return r;
}

}  // namespace naval::cs_relay
