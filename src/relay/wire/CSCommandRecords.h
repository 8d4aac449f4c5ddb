/*
 * Gives each record a Walk that names its fields to a visitor, so packing, unpacking and the text
 * dump all run from one list. The order of the calls in Walk is the wire order, and the names
 * passed along turn up in the dump, so swapping calls changes the protocol and renaming a string
 * changes the text. Counted arrays pair a count field with a vector, and the caller keeps the two
 * in step before packing. CLASS_ID is not the command id of the packet head: CSPingNtf has 24 here
 * but travels under command 105.
 */
#pragma once

// The body records of the relay protocol, one per command id, and the small records nested in
// them. Each is a handful of fields declared once in wire order; the codec does the rest.

#include <cstdint>
#include <string>
#include <vector>

#include "relay/wire/CSInput.h"
#include "relay/wire/QelRecord.h"
#include "relay/wire/RelayAddr.h"

namespace naval::cs_relay {

class RelayPing final : public QelRecord<RelayPing> {
  public:
    static constexpr uint32_t CLASS_ID = 6;
    RelayAddr stRelayAddr;
    uint32_t dwPing = 0;
    // An entry takes 10 bytes on the wire, 6 for the address and 4 for dwPing, with nothing
    // between or around them.
    template <class W>
    void Walk(W& w) {
        w.Record("stRelayAddr", stRelayAddr);
        w.Field("dwPing", dwPing);
    }
};

class CSResend final : public QelRecord<CSResend> {
  public:
    static constexpr uint32_t CLASS_ID = 22;
    uint32_t dwFrameNo = 0;
    uint32_t dwFrameCount = 0;
    template <class W>
    void Walk(W& w) {
        w.Field("dwFrameNo", dwFrameNo);
        w.Field("dwFrameCount", dwFrameCount);
    }
};

class CSPingTargetReq final : public QelRecord<CSPingTargetReq> {
  public:
    static constexpr uint32_t CLASS_ID = 4;
    uint8_t bRelayCountLimit = 0;
    uint8_t bSeatCount = 0;
    template <class W>
    void Walk(W& w) {
        w.Field("bRelayCountLimit", bRelayCountLimit);
        w.Field("bSeatCount", bSeatCount);
    }
};

class CSPingTargetAck final : public QelRecord<CSPingTargetAck> {
  public:
    static constexpr uint32_t CLASS_ID = 5;
    // Inclusive limit: 16 addresses pack to 4 + 1 + 16 * 6 = 101 bytes, while a count of 17 is
    // refused even if the vector holds 17.
    static constexpr size_t kMaxRelayAddr = 16;
    int32_t iResult = 0;
    uint8_t bRelayAddrCount = 0;
    // Starts with one default element, so a larger count needs a resize first; a count beyond the
    // vector's size fails with QEL_ERR_VAR_ARRAY_CONFLICT. Reading n entries leaves exactly n,
    // except that a count of 0 keeps one default element.
    std::vector<RelayAddr> astRelayAddr = std::vector<RelayAddr>(1);
    template <class W>
    void Walk(W& w) {
        w.Field("iResult", iResult);
        w.Array("bRelayAddrCount", bRelayAddrCount, kMaxRelayAddr, "astRelayAddr", astRelayAddr);
    }
};

class CSReportPingReq final : public QelRecord<CSReportPingReq> {
  public:
    static constexpr uint32_t CLASS_ID = 7;
    static constexpr size_t kMaxRelayPing = 16;
    uint8_t bRelayPingCount = 0;
    // Full size from the start, unlike the other arrays here, so a caller can fill entries by
    // index and set the count without resizing.
    std::vector<RelayPing> astRelayPing = std::vector<RelayPing>(kMaxRelayPing);
    template <class W>
    void Walk(W& w) {
        w.Array("bRelayPingCount", bRelayPingCount, kMaxRelayPing, "astRelayPing", astRelayPing);
    }
};

// Records made of one result code.
template <class D, uint32_t Id>
class CSResultRecord : public QelRecord<D> {
  public:
    // The id comes in as a template argument and D, the final class, is handed on to QelRecord, so
    // a subclass needs no body of its own.
    static constexpr uint32_t CLASS_ID = Id;
    int32_t iResult = 0;
    template <class W>
    void Walk(W& w) {
        w.Field("iResult", iResult);
    }
};

// Records made of one mode byte.
template <class D, uint32_t Id>
class CSModeRecord : public QelRecord<D> {
  public:
    static constexpr uint32_t CLASS_ID = Id;
    uint8_t bMode = 0;
    template <class W>
    void Walk(W& w) {
        w.Field("bMode", bMode);
    }
};

class CSReportPingAck final : public CSResultRecord<CSReportPingAck, 8> {};
class CSGetRelayReq final : public CSModeRecord<CSGetRelayReq, 9> {};

class CSGetRelayAck final : public QelRecord<CSGetRelayAck> {
  public:
    static constexpr uint32_t CLASS_ID = 10;
    int32_t iResult = 0;
    RelayAddr stRelayAddr;
    template <class W>
    void Walk(W& w) {
        w.Field("iResult", iResult);
        // Walk has no branch on iResult, so the address is on the wire whatever the result and the
        // body stays at 10 bytes.
        w.Record("stRelayAddr", stRelayAddr);
    }
};

class CSLoginReq final : public QelRecord<CSLoginReq> {
  public:
    static constexpr uint32_t CLASS_ID = 11;
    uint8_t bFramePerSec = 0;
    uint8_t bSeatCount = 0;
    uint8_t bReconnect = 0;
    template <class W>
    void Walk(W& w) {
        w.Field("bFramePerSec", bFramePerSec);
        w.Field("bSeatCount", bSeatCount);
        w.Field("bReconnect", bReconnect);
    }
};

class CSLoginAck final : public CSResultRecord<CSLoginAck, 12> {};
class CSReadyReq final : public CSModeRecord<CSReadyReq, 15> {};
class CSReadyAck final : public CSResultRecord<CSReadyAck, 16> {};
class CSLogoutReq final : public CSModeRecord<CSLogoutReq, 13> {};
class CSLogoutAck final : public CSResultRecord<CSLogoutAck, 14> {};

class CSInputNtf final : public QelRecord<CSInputNtf> {
  public:
    static constexpr uint32_t CLASS_ID = 19;
    using QelRecord<CSInputNtf>::visualize;
    // The dump as a new text.
    int visualize(std::string& out, int indent, char sep) const {
        QelVisualBuf buf;
        // Reaches the base overload through the using-declaration above; without that, the string
        // overload declared here would hide it and this call would not compile.
        const int r = visualize(buf, indent, sep);
        // Assigned even when r is not 0, so after a failure the old text is gone and out holds
        // whatever was printed up to that point.
        out = buf.getVisualBuf();
        return r;
    }
    CSInput stCSInput;
    template <class W>
    void Walk(W& w) {
        w.Record("stCSInput", stCSInput);
    }
};

class CSResendNtf final : public QelRecord<CSResendNtf> {
  public:
    static constexpr uint32_t CLASS_ID = 23;
    // At the limit the body is 8 + 8 + 1 + 32 * 8 = 273 bytes.
    static constexpr size_t kMaxResend = 32;
    int64_t llTicks = 0;
    int64_t llServerTicks = 0;
    uint8_t bCSResendCount = 0;
    std::vector<CSResend> astCSResend = std::vector<CSResend>(1);
    template <class W>
    void Walk(W& w) {
        w.Field("llTicks", llTicks);
        w.Field("llServerTicks", llServerTicks);
        w.Array("bCSResendCount", bCSResendCount, kMaxResend, "astCSResend", astCSResend);
    }
};

class CSFrameBufNtf final : public QelRecord<CSFrameBufNtf> {
  public:
    static constexpr uint32_t CLASS_ID = 21;
    // Too large for a one-byte count, so the count field must stay 16 bits wide. A full buffer
    // gives a body of 2 + 540 = 542 bytes and, with the 15-byte head, a packet of 557.
    static constexpr size_t kMaxFrameBuf = 540;
    uint16_t wCSFrameBufCount = 0;
    std::vector<uint8_t> szCSFrameBuf = std::vector<uint8_t>(1);
    template <class W>
    void Walk(W& w) {
        w.Bytes("wCSFrameBufCount", wCSFrameBufCount, kMaxFrameBuf, "szCSFrameBuf", szCSFrameBuf);
    }
};

class CSPingNtf final : public QelRecord<CSPingNtf> {
  public:
    static constexpr uint32_t CLASS_ID = 24;
    int32_t iClientOrderID = 0;
    template <class W>
    void Walk(W& w) {
        w.Field("iClientOrderID", iClientOrderID);
    }
};

class CSReportCPUNtf final : public QelRecord<CSReportCPUNtf> {
  public:
    static constexpr uint32_t CLASS_ID = 25;
    RelayAddr stRelayAddr;
    // Signed, but dumped as its raw byte in hex: -1 prints as 0xff.
    int8_t chCPU = 0;
    template <class W>
    void Walk(W& w) {
        w.Record("stRelayAddr", stRelayAddr);
        w.Field("chCPU", chCPU);
    }
};

class CSKickoutNtf final : public CSResultRecord<CSKickoutNtf, 26> {};

class CSReportLagNtf final : public QelRecord<CSReportLagNtf> {
  public:
    static constexpr uint32_t CLASS_ID = 27;
    RelayAddr stRelayAddr;
    uint32_t dwGameTime = 0;
    uint32_t dwLagTime = 0;
    uint32_t dwAvgPing = 0;
    uint32_t dwMaxPing = 0;
    template <class W>
    void Walk(W& w) {
        w.Record("stRelayAddr", stRelayAddr);
        w.Field("dwGameTime", dwGameTime);
        w.Field("dwLagTime", dwLagTime);
        w.Field("dwAvgPing", dwAvgPing);
        w.Field("dwMaxPing", dwMaxPing);
    }
};

}  // namespace naval::cs_relay
