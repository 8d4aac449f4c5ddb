#include "relay/wire/ConnSnapshot.h"

namespace naval::cs_relay {

int ConnSnapshot::pack(QelWriteBuf& w, uint32_t cutVer) const {
    if (const int r = ApplyCutVer(cutVer, BASEVERSION, CURRVERSION); r != 0) return r;
    int r = w.writeInt64(llConnectTicks);
    if (r == 0) r = stRoomID.pack(w, cutVer);
    if (r == 0) r = stRelayAddr.pack(w, cutVer);
    if (r == 0) r = w.writeUInt32(dwSelfUserID);
    if (r == 0) r = w.writeUInt8(bSelfSeatIndex);
    if (r == 0) r = w.writeUInt8(bRoomUserIDCount);
    if (r != 0) return r;
    if (bRoomUserIDCount > kMaxRoomUserID) return QelError::QEL_ERR_REFER_SURPASS_COUNT;
    if (RoomUserID.size() < bRoomUserIDCount) return QelError::QEL_ERR_VAR_ARRAY_CONFLICT;
    for (size_t i = 0; i < bRoomUserIDCount && r == 0; ++i) r = w.writeUInt32(RoomUserID[i]);
    return r;
}

int ConnSnapshot::unpack(QelReadBuf& in, uint32_t cutVer) {
    if (const int r = ApplyCutVer(cutVer, BASEVERSION, CURRVERSION); r != 0) return r;
    int r = in.readInt64(llConnectTicks);
    if (r == 0) r = stRoomID.unpack(in, cutVer);
    if (r == 0) r = stRelayAddr.unpack(in, cutVer);
    if (r == 0) r = in.readUInt32(dwSelfUserID);
    if (r == 0) r = in.readUInt8(bSelfSeatIndex);
    if (r == 0) r = in.readUInt8(bRoomUserIDCount);
    if (r != 0) return r;
    if (bRoomUserIDCount > kMaxRoomUserID) return QelError::QEL_ERR_REFER_SURPASS_COUNT;
    if (RoomUserID.size() < bRoomUserIDCount) RoomUserID.assign(bRoomUserIDCount, 0);
    for (size_t i = 0; i < bRoomUserIDCount && r == 0; ++i) r = in.readUInt32(RoomUserID[i]);
    return r;
}

int ConnSnapshot::unpack(std::span<const uint8_t> array, int32_t size, int32_t& usedSize, uint32_t cutVer) {
    if (array.empty() || size <= 0 || array.size() < static_cast<size_t>(size))
        return QelError::QEL_ERR_INVALID_BUFFER_PARAMETER;
    QelReadBuf in(array, size);
    const int r = unpack(in, cutVer);
    usedSize = in.getUsedSize();
    return r;
}

int ConnSnapshot::visualize(QelVisualBuf& buf, int indent, char sep) const {
    const int deeper = QelBufUtil::Deeper(indent);
    int r = QelBufUtil::printVariable(buf, indent, sep, "[llConnectTicks]", "{0:d}", {llConnectTicks});
    if (r == 0) r = QelBufUtil::printVariable(buf, indent, sep, "[stRoomID]", true);
    if (r == 0) r = stRoomID.visualize(buf, deeper, sep);
    if (r == 0) r = QelBufUtil::printVariable(buf, indent, sep, "[stRelayAddr]", true);
    if (r == 0) r = stRelayAddr.visualize(buf, deeper, sep);
    if (r == 0) r = QelBufUtil::printVariable(buf, indent, sep, "[dwSelfUserID]", "{0:d}", {dwSelfUserID});
    if (r == 0)
        r = QelBufUtil::printVariable(buf, indent, sep, "[bSelfSeatIndex]", "0x{0:x2}", {bSelfSeatIndex});
    if (r == 0)
        r = QelBufUtil::printVariable(buf, indent, sep, "[bRoomUserIDCount]", "0x{0:x2}", {bRoomUserIDCount});
    if (r != 0) return r;
    if (bRoomUserIDCount > kMaxRoomUserID) return QelError::QEL_ERR_REFER_SURPASS_COUNT;
    r = QelBufUtil::printArray(buf, indent, sep, "[RoomUserID]", bRoomUserIDCount);
    for (size_t i = 0; i < bRoomUserIDCount && i < RoomUserID.size() && r == 0; ++i)
        r = buf.sprintf(i == 0 ? "{0:d}" : " {0:d}", {RoomUserID[i]});
    if (r == 0) r = buf.sprintf("{0}", {sep});
    return r;
}

}  // namespace naval::cs_relay
