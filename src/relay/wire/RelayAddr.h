#pragma once

#include <cstdint>

#include "relay/wire/QelRecord.h"

namespace naval::cs_relay {

// A relay's address. `ulRelayIP` holds the first octet of the dotted form in its least
// significant byte, so big-endian packing puts the octets on the wire last first.
class RelayAddr final : public QelRecord<RelayAddr> {
  public:
    static constexpr uint32_t CLASS_ID = 1;

    uint32_t ulRelayIP = 0;
    uint16_t wRelayPort = 0;

    template <class W>
    void Walk(W& w) {
        w.Ip("ulRelayIP", ulRelayIP);
        w.Field("wRelayPort", wRelayPort);
    }
};

}  // namespace naval::cs_relay
