#pragma once

#include <cstdint>
#include <type_traits>
#include <variant>

#include "relay/wire/CSCommandRecords.h"
#include "relay/wire/QelRecord.h"

namespace naval::cs_relay {

// Calls f(std::type_identity<Record>{}) with the body record that a command id selects;
// false for an id outside the command table.
template <class F>
bool VisitCommandRecord(uint64_t cmd, F&& f) {
    switch (cmd) {
        case 4:
            f(std::type_identity<CSPingTargetReq>{});
            return true;
        case 5:
            f(std::type_identity<CSPingTargetAck>{});
            return true;
        case 10:
            f(std::type_identity<CSReportPingReq>{});
            return true;
        case 11:
            f(std::type_identity<CSReportPingAck>{});
            return true;
        case 13:
            f(std::type_identity<CSGetRelayReq>{});
            return true;
        case 14:
            f(std::type_identity<CSGetRelayAck>{});
            return true;
        case 22:
            f(std::type_identity<CSLoginReq>{});
            return true;
        case 23:
            f(std::type_identity<CSLoginAck>{});
            return true;
        case 25:
            f(std::type_identity<CSReadyReq>{});
            return true;
        case 26:
            f(std::type_identity<CSReadyAck>{});
            return true;
        case 30:
            f(std::type_identity<CSLogoutReq>{});
            return true;
        case 31:
            f(std::type_identity<CSLogoutAck>{});
            return true;
        case 100:
            f(std::type_identity<CSInputNtf>{});
            return true;
        case 102:
            f(std::type_identity<CSResendNtf>{});
            return true;
        case 103:
            f(std::type_identity<CSFrameBufNtf>{});
            return true;
        case 105:
            f(std::type_identity<CSPingNtf>{});
            return true;
        case 106:
            f(std::type_identity<CSReportCPUNtf>{});
            return true;
        case 107:
            f(std::type_identity<CSKickoutNtf>{});
            return true;
        case 108:
            f(std::type_identity<CSReportLagNtf>{});
            return true;
        default:
            return false;
    }
}

// Every command id of the table, ascending.
inline constexpr uint8_t kCommandIds[] = {4,  5,  10,  11,  13,  14,  22,  23,  25, 26,
                                          30, 31, 100, 102, 103, 105, 106, 107, 108};

// Packet body: one slot holding at most one command record.
class CSBody {
  public:
    static constexpr uint32_t CLASS_ID = 29;
    static constexpr uint32_t BASEVERSION = 1;
    static constexpr uint32_t CURRVERSION = 1;

    using Slot = std::variant<std::monostate, CSPingTargetReq, CSPingTargetAck, CSReportPingReq,
                              CSReportPingAck, CSGetRelayReq, CSGetRelayAck, CSLoginReq, CSLoginAck,
                              CSReadyReq, CSReadyAck, CSLogoutReq, CSLogoutAck, CSInputNtf, CSResendNtf,
                              CSFrameBufNtf, CSPingNtf, CSReportCPUNtf, CSKickoutNtf, CSReportLagNtf>;

    // The record for `selector`, created fresh when the slot holds another type; none for an
    // id outside the command table (the slot is then left alone).
    plenth_drovik_interface* select(uint64_t selector);

    int pack(uint64_t selector, QelWriteBuf& destBuf, uint32_t cutVer) const;
    int unpack(uint64_t selector, QelReadBuf& srcBuf, uint32_t cutVer);
    int visualize(uint64_t selector, QelVisualBuf& buf, int indent, char sep);

    // Stores a fresh record of type T and returns it.
    template <class T>
    T& Set() {
        return slot_.emplace<T>();
    }
    // The record in the slot when it is a T, else null.
    template <class T>
    T* Get() {
        return std::get_if<T>(&slot_);
    }
    template <class T>
    const T* Get() const {
        return std::get_if<T>(&slot_);
    }
    bool Empty() const { return std::holds_alternative<std::monostate>(slot_); }

  private:
    Slot slot_;
};

}  // namespace naval::cs_relay
