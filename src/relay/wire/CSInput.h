#pragma once

#include <cstdint>
#include <vector>

#include "relay/wire/QelRecord.h"

namespace naval::cs_relay {

// One event of an input: a one-off action of up to 16 bytes.
class CSInputEvent final : public QelRecord<CSInputEvent> {
  public:
    static constexpr uint32_t CLASS_ID = 17;
    static constexpr size_t kMaxBytes = 16;

    uint8_t bByteCount = 0;
    std::vector<uint8_t> szByte = std::vector<uint8_t>(1);

    template <class W>
    void Walk(W& w) {
        w.Bytes("bByteCount", bByteCount, kMaxBytes, "szByte", szByte);
    }
};

// One player's input of a frame: up to 16 state bytes and up to four events.
class CSInput final : public QelRecord<CSInput> {
  public:
    static constexpr uint32_t CLASS_ID = 18;
    static constexpr size_t kMaxBytes = 16;
    static constexpr size_t kMaxEvents = 4;

    uint8_t bByteCount = 0;
    std::vector<uint8_t> szByte = std::vector<uint8_t>(1);
    uint8_t bEventCount = 0;
    std::vector<CSInputEvent> astEvent = std::vector<CSInputEvent>(1);

    template <class W>
    void Walk(W& w) {
        w.Bytes("bByteCount", bByteCount, kMaxBytes, "szByte", szByte);
        w.Array("bEventCount", bEventCount, kMaxEvents, "astEvent", astEvent);
    }
};

}  // namespace naval::cs_relay
