/*
 * Packs, reads and dumps a whole packet by running the head first and then the body that the
 * head's bCmd selects. The array overloads check their arguments and wrap the array in a codec
 * buffer; the buffer overloads do the work. The length is known only at the end when packing, but
 * is looked at first when reading.
 */
#include "relay/wire/CSPkg.h"

namespace naval::cs_relay {

namespace {

bool BadArray(const void* data, size_t arraySize, int32_t size) {
    return data == nullptr || arraySize == 0 || size < 0 || arraySize < static_cast<size_t>(size);
}

}  // namespace

int CSPkg::pack(std::span<uint8_t> array, int32_t size, int32_t& usedSize, uint32_t cutVer) const {
    if (BadArray(array.data(), array.size(), size)) return QelError::QEL_ERR_INVALID_BUFFER_PARAMETER;
    QelWriteBuf dest(array, size);
    // Returns before usedSize is touched, so the caller's value survives a failure.
    if (const int r = pack(dest, cutVer); r != 0) return r;
    usedSize = dest.getUsedSize();
    return 0;
}

int CSPkg::pack(QelWriteBuf& destBuf, uint32_t cutVer) const {
    if (const int r = ApplyCutVer(cutVer, BASEVERSION, CURRVERSION); r != 0) return r;
    // The packet need not begin at offset 0 of the buffer, so its length and the patch position
    // are both relative to this point.
    const int32_t start = destBuf.getUsedSize();
    if (const int r = stHead.pack(destBuf, cutVer); r != 0) return r;
    if (const int r = stBody.pack(stHead.bCmd, destBuf, cutVer); r != 0) return r;
    // Overwrites the wLength packed with the head. A ping has 15 + 4 bytes, so 00 13 goes in at
    // start; stHead itself keeps its old value.
    return destBuf.writeUInt16(static_cast<uint16_t>(destBuf.getUsedSize() - start), start);
}

int CSPkg::unpack(std::span<const uint8_t> array, int32_t size, int32_t& usedSize, uint32_t cutVer) {
    // Unlike the frame's reader, a refusal here leaves the record as it was.
    if (BadArray(array.data(), array.size(), size)) return QelError::QEL_ERR_INVALID_BUFFER_PARAMETER;
    QelReadBuf src(array, size);
    const int r = unpack(src, cutVer);
    usedSize = src.getUsedSize();
    return r;
}

int CSPkg::unpack(QelReadBuf& srcBuf, uint32_t cutVer) {
    uint16_t declared = 0;
    // Reads at a given position without consuming, so the head can be unpacked from the same two
    // bytes afterwards.
    if (const int r = srcBuf.readUInt16(declared, srcBuf.getUsedSize()); r != 0) return r;
    // A packet that has not arrived in full is turned down before the head or body is changed.
    if (srcBuf.getLeftSize() < declared) return QelError::QEL_ERR_SHORT_BUF_FOR_READ;
    if (const int r = ApplyCutVer(cutVer, BASEVERSION, CURRVERSION); r != 0) return r;
    if (const int r = stHead.unpack(srcBuf, cutVer); r != 0) return r;
    return stBody.unpack(stHead.bCmd, srcBuf, cutVer);
}

int CSPkg::visualize(QelVisualBuf& buf, int indent, char sep) {
    const int inner = QelBufUtil::Deeper(indent);
    if (const int r = QelBufUtil::printVariable(buf, indent, sep, "[stHead]", true); r != 0) return r;
    if (const int r = stHead.visualize(buf, inner, sep); r != 0) return r;
    if (const int r = QelBufUtil::printVariable(buf, indent, sep, "[stBody]", true); r != 0) return r;
    // Not a read-only step: if the slot holds another type, the body puts a fresh record of the
    // selected type there, which is why this method is not const.
    return stBody.visualize(stHead.bCmd, buf, inner, sep);
}

int CSPkg::visualize(std::string& out, int indent, char sep) {
    QelVisualBuf buf;
    const int r = visualize(buf, indent, sep);
    out = buf.getVisualBuf();
    return r;
}

}  // namespace naval::cs_relay
