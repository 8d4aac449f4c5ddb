#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "relay/wire/CSBody.h"
#include "relay/wire/CSHead.h"

namespace naval::cs_relay {

// One relay packet: the 15-byte head and the body its command id selects.
class CSPkg {
  public:
    static constexpr uint32_t CLASS_ID = 30;
    static constexpr uint32_t BASEVERSION = 1;
    static constexpr uint32_t CURRVERSION = 1;
    // Largest packet the client sends or accepts.
    static constexpr int kMaxSize = 1024;

    int construct() { return 0; }

    // Packs into the first `size` bytes of `array`; on success `usedSize` is the packet length.
    int pack(std::span<uint8_t> array, int32_t size, int32_t& usedSize, uint32_t cutVer) const;
    int pack(QelWriteBuf& destBuf, uint32_t cutVer) const;
    // Unpacks from the first `size` bytes of `array`; `usedSize` gets the bytes consumed, also
    // when unpacking fails.
    int unpack(std::span<const uint8_t> array, int32_t size, int32_t& usedSize, uint32_t cutVer);
    int unpack(QelReadBuf& srcBuf, uint32_t cutVer);

    int visualize(QelVisualBuf& buf, int indent, char sep);
    int visualize(std::string& out, int indent, char sep);

    CSHead stHead;
    CSBody stBody;
};

class ProtocolHelper {
  public:
    // Commands below 100 are requests answered under the same sequence number.
    static bool IsReliableUDP(int cmd) { return cmd < 100; }
};

class MetaLib {
  public:
    static uint32_t getVersion() { return 1; }
};

}  // namespace naval::cs_relay
