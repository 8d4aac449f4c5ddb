/*
 * Adds to the frame record a reader for plain byte arrays and a dump into a string. Both wrap the
 * array or text in a codec buffer and hand over to the inherited overloads.
 */
#include "relay/wire/CSFrame.h"

namespace naval::cs_relay {

int CSFrame::unpack(std::span<const uint8_t> buffer, int32_t size, int32_t& usedSize, uint32_t cutVer) {
    if (buffer.data() == nullptr || buffer.empty() || size < 0 || buffer.size() < static_cast<size_t>(size)) {
        // Needed because the inherited reader is not reached on this path, and a reused frame
        // would otherwise keep its old inputs. usedSize is left untouched.
        Clear();  // as a new record would be
        return QelError::QEL_ERR_INVALID_BUFFER_PARAMETER;
    }
    QelReadBuf src(buffer, size);
    const int r = unpack(src, cutVer);
    // Set before r is looked at, so a failed read also reports how far it got.
    usedSize = src.getUsedSize();
    return r;
}

int CSFrame::visualize(std::string& out, int indent, char sep) const {
    QelVisualBuf buf;
    const int r = visualize(buf, indent, sep);
    out = buf.getVisualBuf();
    return r;
}

}  // namespace naval::cs_relay
