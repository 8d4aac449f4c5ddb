/*
 * Checks the command records against literal wire bytes and dump texts, without the packet head.
 * Pack and Dump turn a record into bytes or text, and the tests compare these with values worked
 * out by hand. The count tests try each side of a limit and also look at what a failed call leaves
 * behind. The last test covers the version rule that packing shares with ApplyCutVer.
 */
#include <gtest/gtest.h>

#include "relay/wire/CSCommandRecords.h"
#include "relay/wire/WireTestUtil.h"

namespace naval::cs_relay {
namespace {

using testing::FromHex;
using testing::ToHex;

// Returns the bytes written even when packing fails, which lets a test see how far a refused
// record got. The default room of 1024 is well above the largest record packed here, so a failure
// comes from the record and not from the space.
template <class R>
std::pair<int, std::vector<uint8_t>> Pack(const R& record, int32_t room = 1024) {
    QelWriteBuf w(room);
    const int r = record.pack(w, 1);
    return {r, std::vector<uint8_t>(w.getBeginPtr(), w.getBeginPtr() + w.getUsedSize())};
}

template <class R>
std::string Dump(const R& record) {
    QelVisualBuf buf;
    // EXPECT and not ASSERT, because a fatal gtest assertion returns void and cannot be used in a
    // function that returns a string. An indent of -1 prints nested records flush left.
    EXPECT_EQ(record.visualize(buf, -1, '\n'), 0);
    return buf.getVisualBuf();
}

RelayAddr Addr(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint16_t port) {
    RelayAddr addr;
    // The first octet lands in the lowest byte. Each octet is widened before the shift, since a
    // uint8_t would be promoted to int and 192 << 24 does not fit in one.
    addr.ulRelayIP = static_cast<uint32_t>(a) | static_cast<uint32_t>(b) << 8 |
                     static_cast<uint32_t>(c) << 16 | static_cast<uint32_t>(d) << 24;
    addr.wRelayPort = port;
    return addr;
}

TEST(RelayAddr, OctetsGoOnTheWireLastFirst) {
    const RelayAddr addr = Addr(192, 168, 1, 20, 7000);
    EXPECT_EQ(addr.ulRelayIP, 0x1401A8C0u);
    // The integer is written high byte first, so 0x1401A8C0 goes out as 14 01 A8 C0 and the last
    // octet, 20, leads. The port 7000 is 0x1B58 and follows in the same byte order.
    const auto [r, bytes] = Pack(addr);
    ASSERT_EQ(r, 0);
    EXPECT_EQ(ToHex(bytes), "14 01 A8 C0 1B 58");
    EXPECT_EQ(Dump(addr), "[ulRelayIP]: 192.168.1.20\n[wRelayPort]: 7000\n");
}

TEST(CSPingTargetAck, CountLimit) {
    CSPingTargetAck ack;
    ack.iResult = 0;
    ack.bRelayAddrCount = 16;
    ack.astRelayAddr.assign(16, Addr(10, 0, 0, 1, 7000));
    auto [r, bytes] = Pack(ack);
    ASSERT_EQ(r, 0);
    EXPECT_EQ(bytes.size(), 101u);
    // The first 32 characters are 11 bytes: the result, the count 0x10 and the first address with
    // its port.
    EXPECT_EQ(ToHex(bytes).substr(0, 32), "00 00 00 00 10 01 00 00 0A 1B 58");

    ack.bRelayAddrCount = 17;
    // The vector grows along with the count, so only the limit can be the cause of the refusal.
    ack.astRelayAddr.resize(17);
    std::tie(r, bytes) = Pack(ack);
    EXPECT_EQ(r, QelError::QEL_ERR_REFER_SURPASS_COUNT);
    EXPECT_EQ(ToHex(bytes), "00 00 00 00 11") << "the count is written before it is checked";
}

// A record read again ends as a new one read from the same bytes: nothing of the longer read before.
TEST(CSPingTargetAck, UnpackGrowsShortArraysAndAReadAgainLeavesNothingOfTheLast) {
    CSPingTargetAck three;
    three.bRelayAddrCount = 3;
    three.astRelayAddr = {Addr(1, 1, 1, 1, 1), Addr(2, 2, 2, 2, 2), Addr(3, 3, 3, 3, 3)};
    const auto [r3, bytes3] = Pack(three);
    ASSERT_EQ(r3, 0);

    CSPingTargetAck fresh;
    ASSERT_EQ(fresh.astRelayAddr.size(), 1u);
    QelReadBuf in3(bytes3, static_cast<int32_t>(bytes3.size()));
    // The vector must grow here from its one default element to three.
    ASSERT_EQ(fresh.unpack(in3, 1), 0);
    ASSERT_EQ(fresh.astRelayAddr.size(), 3u);
    EXPECT_EQ(fresh.astRelayAddr[2].wRelayPort, 3);

    CSPingTargetAck one;
    one.bRelayAddrCount = 1;
    one.astRelayAddr = {Addr(9, 9, 9, 9, 9)};
    const auto [r1, bytes1] = Pack(one);
    ASSERT_EQ(r1, 0);
    QelReadBuf in1(bytes1, static_cast<int32_t>(bytes1.size()));
    // The same record now reads a single entry, so the vector has to shrink from three to one and
    // entry 0 must be overwritten.
    ASSERT_EQ(fresh.unpack(in1, 1), 0);
    ASSERT_EQ(fresh.astRelayAddr.size(), 1u);
    EXPECT_EQ(fresh.astRelayAddr[0].wRelayPort, 9);
}

TEST(CSResendNtf, CountLimit) {
    CSResendNtf ntf;
    ntf.llTicks = -1;
    ntf.llServerTicks = 0x0102030405060708;
    ntf.bCSResendCount = 32;
    ntf.astCSResend.resize(32);
    ntf.astCSResend[31].dwFrameNo = 2;
    ntf.astCSResend[31].dwFrameCount = 0x7FFFFFFF;
    auto [r, bytes] = Pack(ntf);
    ASSERT_EQ(r, 0);
    // 8 + 8 + 1 bytes ahead of the array, then 32 entries of 8 bytes each.
    ASSERT_EQ(bytes.size(), 273u);
    EXPECT_EQ(ToHex(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 17)),
              "FF FF FF FF FF FF FF FF 01 02 03 04 05 06 07 08 20");
    // Only the last entry was filled in, so finding its values in the final 8 bytes shows that all
    // 32 entries were written.
    EXPECT_EQ(ToHex(std::vector<uint8_t>(bytes.end() - 8, bytes.end())), "00 00 00 02 7F FF FF FF");

    ntf.bCSResendCount = 33;
    ntf.astCSResend.resize(33);
    std::tie(r, bytes) = Pack(ntf);
    EXPECT_EQ(r, QelError::QEL_ERR_REFER_SURPASS_COUNT);

    ntf.bCSResendCount = 2;
    // A count of 2 is well within the limit, but the vector has one element, which gives the other
    // error.
    ntf.astCSResend.resize(1);
    std::tie(r, bytes) = Pack(ntf);
    EXPECT_EQ(r, QelError::QEL_ERR_VAR_ARRAY_CONFLICT);
}

TEST(CSFrameBufNtf, CountLimitOnUnpack) {
    // The count is read high byte first: 0x021C is 540, exactly the limit.
    std::vector<uint8_t> wire = {0x02, 0x1C};
    wire.resize(2 + 540, 0x5A);
    CSFrameBufNtf ntf;
    QelReadBuf in(wire, static_cast<int32_t>(wire.size()));
    ASSERT_EQ(ntf.unpack(in, 1), 0);
    EXPECT_EQ(ntf.wCSFrameBufCount, 540);
    EXPECT_EQ(ntf.szCSFrameBuf.size(), 540u);
    EXPECT_EQ(in.getLeftSize(), 0);

    wire[1] = 0x1D;  // 541
    // One more byte makes all 541 present, so the refusal comes from the limit and not from a
    // short buffer.
    wire.push_back(0);
    CSFrameBufNtf over;
    QelReadBuf in2(wire, static_cast<int32_t>(wire.size()));
    EXPECT_EQ(over.unpack(in2, 1), QelError::QEL_ERR_REFER_SURPASS_COUNT);
    EXPECT_EQ(in2.getUsedSize(), 2) << "stops right after the count";

    CSFrameBufNtf empty;
    const auto zero = FromHex("00 00");
    QelReadBuf in3(zero, 2);
    ASSERT_EQ(empty.unpack(in3, 1), 0);
    // A count of 0 does not empty the vector; it keeps the one element a new record has.
    EXPECT_EQ(empty.szCSFrameBuf.size(), 1u);
}

TEST(CSReportPingReq, FreshRecordHoldsSixteenEntries) {
    CSReportPingReq req;
    req.bRelayPingCount = 16;
    for (size_t i = 0; i < 16; ++i) req.astRelayPing[i].dwPing = static_cast<uint32_t>(i);
    const auto [r, bytes] = Pack(req);
    ASSERT_EQ(r, 0);
    // 1 count byte and 16 entries of 6 + 4 bytes.
    EXPECT_EQ(bytes.size(), 161u);
    CSReportPingReq back;
    QelReadBuf in(bytes, static_cast<int32_t>(bytes.size()));
    ASSERT_EQ(back.unpack(in, 1), 0);
    EXPECT_EQ(back.astRelayPing.size(), 16u);
    EXPECT_EQ(back.astRelayPing[15].dwPing, 15u);
}

TEST(CommandRecords, DumpLines) {
    CSLoginAck ack;
    ack.iResult = -3;
    EXPECT_EQ(Dump(ack), "[iResult]: -3\n");
    CSLoginReq req;
    req.bFramePerSec = 30;
    // One-byte fields print as two hex digits, so 30 shows as 0x1e, while wider integers print in
    // decimal.
    EXPECT_EQ(Dump(req), "[bFramePerSec]: 0x1e\n[bSeatCount]: 0x00\n[bReconnect]: 0x00\n");
    CSReportCPUNtf cpu;
    cpu.chCPU = -1;
    EXPECT_EQ(Dump(cpu), "[stRelayAddr]\n[ulRelayIP]: 0.0.0.0\n[wRelayPort]: 0\n[chCPU]: 0xff\n");
    CSFrameBufNtf blob;
    blob.wCSFrameBufCount = 2;
    blob.szCSFrameBuf = {0x0A, 0xFF};
    // The heading gives the range of bytes shown, and the bytes follow with no separator between
    // them.
    EXPECT_EQ(Dump(blob), "[wCSFrameBufCount]: 2\n[szCSFrameBuf][0:2]: 0x0a0xff\n");
    CSPingTargetAck two;
    two.bRelayAddrCount = 2;
    two.astRelayAddr = {Addr(1, 2, 3, 4, 5), Addr(5, 6, 7, 8, 9)};
    QelVisualBuf indented;
    // With indent 0 the outer fields stay flush left and the fields of each element move in by
    // four spaces.
    ASSERT_EQ(two.visualize(indented, 0, '|'), 0);
    EXPECT_EQ(
        indented.getVisualBuf(),
        "[iResult]: 0|[bRelayAddrCount]: 0x02|[astRelayAddr][0]|    [ulRelayIP]: 1.2.3.4|    [wRelayPort]: 5|"
        "[astRelayAddr][1]|    [ulRelayIP]: 5.6.7.8|    [wRelayPort]: 9|");
    // The vector still has two elements, so this also shows that the limit is tested before the
    // vector's size.
    two.bRelayAddrCount = 17;
    QelVisualBuf over;
    EXPECT_EQ(two.visualize(over, 0, '|'), QelError::QEL_ERR_REFER_SURPASS_COUNT);
}

TEST(CommandRecords, VersionRule) {
    CSPingNtf ping;
    ping.iClientOrderID = 3;
    for (uint32_t ver : {0u, 1u, 7u}) {
        // Exactly the 4 bytes of the one field, so any extra version data on the wire would make
        // packing fail.
        QelWriteBuf w(4);
        EXPECT_EQ(ping.pack(w, ver), 0) << ver;
        EXPECT_EQ(w.getUsedSize(), 4);
    }
    uint32_t tooSmall = 0;
    // Version 0 stands for the current one and is replaced by it, here 3. A version of 1 lies
    // below the base of 2 and is refused.
    EXPECT_EQ(ApplyCutVer(tooSmall, 2, 3), 0);
    EXPECT_EQ(tooSmall, 3u);
    uint32_t one = 1;
    EXPECT_EQ(ApplyCutVer(one, 2, 3), QelError::QEL_ERR_CUTVER_TOO_SMALL);
}

}  // namespace
}  // namespace naval::cs_relay
