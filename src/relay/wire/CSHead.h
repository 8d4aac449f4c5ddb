/*
 * Declares the packet head, whose bCmd selects the body and whose wLength is patched into the
 * buffer after the body is packed.
 */
#pragma once

#include <cstdint>

#include "relay/wire/QelRecord.h"
#include "relay/wire/RoomID.h"

namespace naval::cs_relay {

// The 15-byte head of every relay packet.
class CSHead final : public QelRecord<CSHead> {
  public:
    static constexpr uint32_t CLASS_ID = 28;
    // Kept by hand, so it must follow changes to Walk: 2 + 6 + 1 + 1 + 4 + 1.
    static constexpr int kSize = 15;

    uint16_t wLength = 0;
    RoomID stRoomID;
    uint8_t bSeatIdx = 0;
    uint8_t bCheckCode = 0;
    uint32_t dwSeqNo = 0;
    uint8_t bCmd = 0;

    template <class W>
    void Walk(W& w) {
        w.Field("wLength", wLength);
        w.Record("stRoomID", stRoomID);
        w.Field("bSeatIdx", bSeatIdx);
        w.Field("bCheckCode", bCheckCode);
        w.Field("dwSeqNo", dwSeqNo);
        w.Field("bCmd", bCmd);
    }
};

}  // namespace naval::cs_relay
