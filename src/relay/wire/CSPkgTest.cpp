/*
 * Tests whole packets: the exact bytes of a ping, the body slot's behaviour, refused input and the
 * size of each command. PingPacket and kPingHex are the same packet as a record and as bytes, and
 * several tests cut or extend the latter. Many checks start the used variable at a telling value
 * to see whether a call wrote to it. The size test runs over the full command table and reads each
 * largest packet back.
 */
#include <gtest/gtest.h>

#include <array>

#include "relay/wire/CSPkg.h"
#include "relay/wire/WireTestUtil.h"

namespace naval::cs_relay {
namespace {

using testing::FromHex;
using testing::ToHex;

CSPkg PingPacket() {
    CSPkg pkg;
    pkg.stHead.stRoomID.nProject = 1;
    pkg.stHead.stRoomID.dwID = 305;
    pkg.stHead.bSeatIdx = 2;
    pkg.stHead.dwSeqNo = 9;
    pkg.stHead.bCmd = 105;
    // Set puts a record of the given type in the slot and returns it for filling in. The type has
    // to agree with bCmd, here 105, or packing fails.
    pkg.stBody.Set<CSPingNtf>().iClientOrderID = 3;
    return pkg;
}

// Length 0x13 = 19, project 1, id 0x131 = 305, seat 2, check code 0, sequence number 9, command
// 0x69 = 105, and then the 4-byte body.
constexpr const char* kPingHex = "00 13 00 01 00 00 01 31 02 00 00 00 00 09 69 00 00 00 03";

TEST(CSPkg, PingPacketGolden) {
    std::array<uint8_t, CSPkg::kMaxSize> out{};
    int32_t used = 0;
    CSPkg pkg = PingPacket();
    pkg.stHead.wLength = 999;  // overwritten by the back-patch
    ASSERT_EQ(pkg.pack(out, CSPkg::kMaxSize, used, CSPkg::CURRVERSION), 0);
    EXPECT_EQ(used, 19);
    EXPECT_EQ(ToHex(out.data(), 19), kPingHex);

    CSPkg back;
    const auto wire = FromHex(kPingHex);
    ASSERT_EQ(back.unpack(wire, 19, used, 1), 0);
    EXPECT_EQ(used, 19);
    std::string text;
    // The indent of -1 is passed down unchanged, so nested fields print flush left as well.
    ASSERT_EQ(back.visualize(text, -1, '\n'), 0);
    EXPECT_EQ(text,
              "[stHead]\n[wLength]: 19\n[stRoomID]\n[nProject]: 1\n[dwID]: 305\n[bSeatIdx]: 0x02\n"
              "[bCheckCode]: 0x00\n[dwSeqNo]: 9\n[bCmd]: 0x69\n[stBody]\n[iClientOrderID]: 3\n");
}

TEST(CSPkg, UnknownCommandHasAnEmptyBody) {
    CSPkg pkg;
    pkg.stHead.bCmd = 200;
    std::array<uint8_t, 64> out{};
    int32_t used = 0;
    ASSERT_EQ(pkg.pack(out, 64, used, 1), 0);
    // No body type belongs to 200, so packing succeeds with the head alone and a length of 0x0F.
    EXPECT_EQ(used, 15);
    EXPECT_EQ(ToHex(out.data(), 2), "00 0F");

    CSPkg back;
    back.stBody.Set<CSLoginAck>().iResult = 4;
    // used can serve as both size and result, because the size is passed by value and is read
    // before the result is written.
    ASSERT_EQ(back.unpack(out, used, used, 1), 0);
    ASSERT_NE(back.stBody.Get<CSLoginAck>(), nullptr) << "the slot is left as it was";
    EXPECT_EQ(back.stBody.Get<CSLoginAck>()->iResult, 4);
    EXPECT_EQ(back.stBody.select(200), nullptr);
}

// Two separate errors: a known command with nothing in the slot, and a slot whose record is of
// another type than the command selects. Neither changes used.
TEST(CSPkg, EmptyOrMismatchedBodySlot) {
    CSPkg pkg;
    pkg.stHead.bCmd = 5;
    std::array<uint8_t, 64> out{};
    int32_t used = 77;
    EXPECT_EQ(pkg.pack(out, 64, used, 1), QelError::QEL_ERR_UNION_SELECTE_FIELD_IS_NULL);
    EXPECT_EQ(used, 77);
    pkg.stBody.Set<CSLoginAck>();
    EXPECT_EQ(pkg.pack(out, 64, used, 1), QelError::QEL_ERR_SUSPICIOUS_SELECTOR);
    EXPECT_EQ(used, 77);
}

TEST(CSPkg, RefusesBadDatagrams) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int result;
    };
    auto ping = FromHex(kPingHex);
    std::vector<uint8_t> declares30 = ping;
    declares30[1] = 30;
    // Grows the 19 bytes to 20, still 10 fewer than the length now claims.
    declares30.resize(20);
    std::vector<uint8_t> cutInBody(ping.begin(), ping.end() - 1);
    // The length is lowered to match the 18 bytes left, so the length check passes and the body's
    // last field is what runs short.
    cutInBody[1] = 18;
    std::vector<uint8_t> cutInHead(ping.begin(), ping.begin() + 10);
    // Again the length agrees with the bytes present, so the failure comes while the head is being
    // read.
    cutInHead[1] = 10;
    const Case cases[] = {
        {"one byte", {0x00}, QelError::QEL_ERR_SHORT_BUF_FOR_READ},
        {"length says 30, 20 arrived", declares30, QelError::QEL_ERR_SHORT_BUF_FOR_READ},
        {"ends inside the body", cutInBody, QelError::QEL_ERR_SHORT_BUF_FOR_READ},
        {"ends inside the head", cutInHead, QelError::QEL_ERR_SHORT_BUF_FOR_READ},
    };
    for (const Case& c : cases) {
        CSPkg pkg;
        int32_t used = -1;
        EXPECT_EQ(pkg.unpack(c.bytes, static_cast<int32_t>(c.bytes.size()), used, 1), c.result) << c.name;
        // Started at -1, so this shows that the count is reported on failure too.
        EXPECT_GE(used, 0) << c.name;
    }
}

TEST(CSPkg, BytesAfterTheDeclaredLengthAreIgnored) {
    auto wire = FromHex(kPingHex);
    // Adds 6 bytes after the packet; used stays at 19 because head and body take only 15 + 4.
    wire.resize(25, 0xEE);
    CSPkg pkg;
    int32_t used = 0;
    ASSERT_EQ(pkg.unpack(wire, 25, used, 1), 0);
    EXPECT_EQ(used, 19);
    EXPECT_EQ(pkg.stBody.Get<CSPingNtf>()->iClientOrderID, 3);
}

TEST(CSPkg, ArrayArgumentChecks) {
    std::array<uint8_t, 1024> out{};
    int32_t used = 5;
    CSPkg pkg = PingPacket();
    // One more than the array holds, so the arguments are refused before anything is written.
    EXPECT_EQ(pkg.pack(out, 1025, used, 1), QelError::QEL_ERR_INVALID_BUFFER_PARAMETER);
    EXPECT_EQ(pkg.pack(std::span<uint8_t>{}, 0, used, 1), QelError::QEL_ERR_INVALID_BUFFER_PARAMETER);
    EXPECT_EQ(pkg.unpack(out, 1025, used, 1), QelError::QEL_ERR_INVALID_BUFFER_PARAMETER);
    EXPECT_EQ(used, 5);
    // The ping needs 19 bytes. The head fits, but 3 bytes remain for a 4-byte field.
    EXPECT_EQ(pkg.pack(out, 18, used, 1), QelError::QEL_ERR_SHORT_BUF_FOR_WRITE);
    EXPECT_EQ(used, 5);
}

TEST(CSPkg, UnpackReplacesARecordOfAnotherType) {
    CSPkg sent;
    sent.stHead.bCmd = 14;
    CSGetRelayAck& ack = sent.stBody.Set<CSGetRelayAck>();
    ack.iResult = 0;
    ack.stRelayAddr.wRelayPort = 7000;
    std::array<uint8_t, 64> out{};
    int32_t used = 0;
    ASSERT_EQ(sent.pack(out, 64, used, 1), 0);
    // 15 for the head, 4 for the result and 6 for the address.
    EXPECT_EQ(used, 25);

    CSPkg got;
    // Fills the slot with another type first, so that the read has something to replace.
    got.stBody.Set<CSLoginAck>().iResult = 9;
    ASSERT_EQ(got.unpack(out, used, used, 1), 0);
    EXPECT_EQ(got.stBody.Get<CSLoginAck>(), nullptr);
    ASSERT_NE(got.stBody.Get<CSGetRelayAck>(), nullptr);
    EXPECT_EQ(got.stBody.Get<CSGetRelayAck>()->stRelayAddr.wRelayPort, 7000);

    // Dumping under another selector leaves a fresh record of that selector.
    QelVisualBuf buf;
    ASSERT_EQ(got.stBody.visualize(105, buf, 0, '\n'), 0);
    EXPECT_EQ(buf.getVisualBuf(), "[iClientOrderID]: 0\n");
    EXPECT_NE(got.stBody.Get<CSPingNtf>(), nullptr);
}

// Packet size of every command with fresh records and with every count at its limit.
TEST(CSPkg, PacketSizes) {
    struct Case {
        uint8_t cmd;
        int smallest;
        int largest;
    };
    const Case cases[] = {{4, 17, 17},   {5, 20, 116},  {10, 16, 176},  {11, 19, 19},   {13, 16, 16},
                          {14, 25, 25},  {22, 18, 18},  {23, 19, 19},   {25, 16, 16},   {26, 19, 19},
                          {30, 16, 16},  {31, 19, 19},  {100, 17, 101}, {102, 32, 288}, {103, 17, 557},
                          {105, 19, 19}, {106, 22, 22}, {107, 19, 19},  {108, 37, 37}};
    // Ties the table to kCommandIds, so a command added there fails this test until it has a row
    // here.
    ASSERT_EQ(std::size(cases), std::size(kCommandIds));
    for (const Case& c : cases) {
        CSPkg pkg;
        pkg.stHead.bCmd = c.cmd;
        // Also fills the slot with a fresh record of the selected type, without which the pack
        // below would report a null field.
        ASSERT_NE(pkg.stBody.select(c.cmd), nullptr);
        std::array<uint8_t, CSPkg::kMaxSize> out{};
        int32_t used = 0;
        ASSERT_EQ(pkg.pack(out, CSPkg::kMaxSize, used, 1), 0) << int(c.cmd);
        EXPECT_EQ(used, c.smallest) << int(c.cmd);

        // Get returns null unless the slot holds that type, so at most one branch runs, and
        // records without arrays pass through unchanged.
        if (auto* r = pkg.stBody.Get<CSPingTargetAck>()) {
            r->bRelayAddrCount = 16;
            r->astRelayAddr.resize(16);
        } else if (auto* r = pkg.stBody.Get<CSReportPingReq>()) {
            // No resize needed, since this array has its 16 entries from the start.
            r->bRelayPingCount = 16;
        } else if (auto* r = pkg.stBody.Get<CSInputNtf>()) {
            r->stCSInput.bByteCount = 16;
            r->stCSInput.szByte.resize(16);
            r->stCSInput.bEventCount = 4;
            r->stCSInput.astEvent.resize(4);
            for (auto& e : r->stCSInput.astEvent) {
                e.bByteCount = 16;
                e.szByte.resize(16);
            }
        } else if (auto* r = pkg.stBody.Get<CSResendNtf>()) {
            r->bCSResendCount = 32;
            r->astCSResend.resize(32);
        } else if (auto* r = pkg.stBody.Get<CSFrameBufNtf>()) {
            r->wCSFrameBufCount = 540;
            r->szCSFrameBuf.resize(540);
        }
        ASSERT_EQ(pkg.pack(out, CSPkg::kMaxSize, used, 1), 0) << int(c.cmd);
        EXPECT_EQ(used, c.largest) << int(c.cmd);
        CSPkg back;
        int32_t read = 0;
        EXPECT_EQ(back.unpack(out, used, read, 1), 0) << int(c.cmd);
        // The read has to consume exactly what was packed, which would expose a body read under
        // the wrong type or size.
        EXPECT_EQ(read, used) << int(c.cmd);
    }
}

TEST(ProtocolHelper, ReliableBelowOneHundred) {
    EXPECT_TRUE(ProtocolHelper::IsReliableUDP(99));
    EXPECT_FALSE(ProtocolHelper::IsReliableUDP(100));
    // The rule is a plain comparison with no lower bound, so negative numbers count as reliable
    // too.
    EXPECT_TRUE(ProtocolHelper::IsReliableUDP(-1));
    EXPECT_EQ(MetaLib::getVersion(), 1u);
}

}  // namespace
}  // namespace naval::cs_relay
