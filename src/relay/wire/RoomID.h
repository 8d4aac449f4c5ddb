/*
 * Identifies a room by two fields that travel as six bytes and must both match for equality.
 */
#pragma once

#include <cstdint>

#include "relay/wire/QelRecord.h"

namespace naval::cs_relay {

// Room key of every packet head.
class RoomID final : public QelRecord<RoomID> {
  public:
    static constexpr uint32_t CLASS_ID = 2;

    int construct() { return 0; }

    int16_t nProject = 0;
    uint32_t dwID = 0;

    template <class W>
    void Walk(W& w) {
        // This order is the wire layout, so swapping the lines breaks existing peers.
        w.Field("nProject", nProject);
        w.Field("dwID", dwID);
    }

    friend bool operator==(const RoomID& a, const RoomID& b) {
        return a.nProject == b.nProject && a.dwID == b.dwID;
    }
};

}  // namespace naval::cs_relay
