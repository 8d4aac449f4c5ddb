#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "relay/wire/QelRecord.h"
#include "relay/wire/RelayAddr.h"
#include "relay/wire/RoomID.h"

namespace naval::cs_relay {

// Who the client is and where it is connected, recorded once everybody of the room is ready.
class ConnSnapshot final : public plenth_drovik_interface {
  public:
    static constexpr uint32_t CLASS_ID = 3;
    static constexpr uint32_t BASEVERSION = 1;
    static constexpr uint32_t CURRVERSION = 1;
    static constexpr bool usereflection = false;
    static constexpr size_t kMaxRoomUserID = 100;

    int construct() { return 0; }
    int pack(QelWriteBuf& destBuf, uint32_t cutVer) const;
    int unpack(QelReadBuf& srcBuf, uint32_t cutVer);
    // Reads from the first byte of the first `size` bytes of `array`.
    int unpack(std::span<const uint8_t> array, int32_t size, int32_t& usedSize, uint32_t cutVer);
    int visualize(QelVisualBuf& buf, int indent, char sep) const override;

    int64_t llConnectTicks = 0;
    RoomID stRoomID;
    RelayAddr stRelayAddr;
    uint32_t dwSelfUserID = 0;
    uint8_t bSelfSeatIndex = 0;
    uint8_t bRoomUserIDCount = 0;
    std::vector<uint32_t> RoomUserID = std::vector<uint32_t>(1);
};

}  // namespace naval::cs_relay
