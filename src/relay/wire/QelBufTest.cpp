#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "relay/wire/QelBufUtil.h"
#include "relay/wire/QelError.h"
#include "relay/wire/QelReadBuf.h"
#include "relay/wire/QelWriteBuf.h"
#include "relay/wire/WireTestUtil.h"

namespace naval::cs_relay {
namespace {

using testing::FromHex;
using testing::ToHex;

std::vector<uint8_t> Written(QelWriteBuf& w) {
    return {w.getBeginPtr(), w.getBeginPtr() + w.getUsedSize()};
}

TEST(QelWriteBuf, WritesBigEndianTwoComplement) {
    QelWriteBuf w(16);
    ASSERT_EQ(w.writeInt32(16909060), 0);
    ASSERT_EQ(w.writeInt16(-2), 0);
    EXPECT_EQ(w.getUsedSize(), 6);
    EXPECT_EQ(ToHex(Written(w)), "01 02 03 04 FF FE");

    ASSERT_EQ(w.writeInt64(-2), 0);
    ASSERT_EQ(w.writeUInt8(0xAB), 0);
    ASSERT_EQ(w.writeInt8(-1), 0);
    EXPECT_EQ(ToHex(Written(w)), "01 02 03 04 FF FE FF FF FF FF FF FF FF FE AB FF");
}

TEST(QelReadBuf, ReadsBigEndianSignedAndUnsigned) {
    const auto bytes = FromHex("01 02 03 04 05 06 07 08 FF FF FF FF");
    QelReadBuf r(bytes, static_cast<int32_t>(bytes.size()));
    int64_t v64 = 0;
    ASSERT_EQ(r.readInt64(v64), 0);
    EXPECT_EQ(v64, 0x0102030405060708);
    int16_t s16 = 0;
    ASSERT_EQ(r.readInt16(s16), 0);
    EXPECT_EQ(s16, -1);
    uint16_t u16 = 0;
    ASSERT_EQ(r.readUInt16(u16), 0);
    EXPECT_EQ(u16, 65535);
    EXPECT_EQ(r.getLeftSize(), 0);
}

TEST(QelWriteBuf, ShortBufferWritesNothing) {
    QelWriteBuf w(7);
    ASSERT_EQ(w.writeInt32(1), 0);
    EXPECT_EQ(w.writeInt32(0x7F7F7F7F), QelError::QEL_ERR_SHORT_BUF_FOR_WRITE);
    EXPECT_EQ(w.getUsedSize(), 4);
    EXPECT_EQ(ToHex(std::vector<uint8_t>(w.getBeginPtr(), w.getBeginPtr() + 7)), "00 00 00 01 00 00 00");

    QelWriteBuf exact(4);
    ASSERT_EQ(exact.writeInt32(-5), 0);
    QelReadBuf r(std::span<const uint8_t>(exact.getBeginPtr(), 4), 4);
    int32_t v = 0;
    ASSERT_EQ(r.readInt32(v), 0);
    EXPECT_EQ(v, -5);
    EXPECT_EQ(r.getLeftSize(), 0);
    uint8_t b = 0x55;
    EXPECT_EQ(r.readUInt8(b), QelError::QEL_ERR_SHORT_BUF_FOR_READ);
    EXPECT_EQ(b, 0x55) << "a failed read leaves the destination alone";
    EXPECT_EQ(exact.writeUInt8(1), QelError::QEL_ERR_SHORT_BUF_FOR_WRITE);
}

TEST(QelWriteBuf, BackPatchAndPeek) {
    QelWriteBuf w(24);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(w.writeUInt8(0xEE), 0);
    EXPECT_EQ(w.writeUInt16(0x1234, 23), QelError::QEL_ERR_SHORT_BUF_FOR_WRITE);
    EXPECT_EQ(w.writeUInt16(0x1234, -1), QelError::QEL_ERR_SHORT_BUF_FOR_WRITE);
    w.IsNetEndian = false;  // the back-patch is most significant first whatever the flag says
    ASSERT_EQ(w.writeUInt16(0x1234, 0), 0);
    EXPECT_EQ(w.getUsedSize(), 20);
    EXPECT_EQ(ToHex(Written(w)).substr(0, 12), "12 34 EE EE ");

    const auto bytes = FromHex("02 1C");
    QelReadBuf r(bytes, 2);
    uint16_t peek = 0;
    ASSERT_EQ(r.readUInt16(peek, 0), 0);
    EXPECT_EQ(peek, 540);
    EXPECT_EQ(r.getUsedSize(), 0);
    EXPECT_EQ(r.readUInt16(peek, 1), QelError::QEL_ERR_SHORT_BUF_FOR_READ);
    r.IsNetEndian = false;
    ASSERT_EQ(r.readUInt16(peek, 0), 0);
    EXPECT_EQ(peek, 0x1C02) << "a peek follows the buffer's byte order";
}

TEST(QelWriteBuf, LittleEndianWhenTheFlagIsCleared) {
    QelWriteBuf w(8);
    w.IsNetEndian = false;
    ASSERT_EQ(w.writeInt32(0x01020304), 0);
    EXPECT_EQ(ToHex(Written(w)), "04 03 02 01");
    QelReadBuf r(std::span<const uint8_t>(w.getBeginPtr(), 4), 4);
    r.IsNetEndian = false;
    uint32_t v = 0;
    ASSERT_EQ(r.readUInt32(v), 0);
    EXPECT_EQ(v, 0x01020304u);
}

TEST(QelWriteBuf, AbsentArrayRefusesEveryOperation) {
    QelWriteBuf w(std::span<uint8_t>{}, 100);
    EXPECT_EQ(w.getLength(), 0);
    const std::vector<std::function<int()>> writes = {
        [&] { return w.writeUInt8(1); },     [&] { return w.writeInt8(1); },
        [&] { return w.writeUInt16(1); },    [&] { return w.writeInt16(1); },
        [&] { return w.writeUInt32(1); },    [&] { return w.writeInt32(1); },
        [&] { return w.writeInt64(1); },     [&] { return w.writeUInt16(1, 0); },
        [&] { return w.writeBytes({}, 0); },
    };
    for (size_t i = 0; i < writes.size(); ++i) EXPECT_EQ(writes[i](), QelError::QEL_ERR_ARG_IS_NULL) << i;

    QelReadBuf r(std::span<const uint8_t>{}, 10);
    EXPECT_EQ(r.getLeftSize(), 0);
    int32_t v = 0;
    EXPECT_EQ(r.readInt32(v), QelError::QEL_ERR_ARG_IS_NULL);
}

TEST(QelWriteBuf, SizeIsClampedToTheCallersArray) {
    std::vector<uint8_t> small(3);
    QelWriteBuf w(small, 1000);
    EXPECT_EQ(w.getLength(), 3);
    EXPECT_EQ(w.writeInt32(1), QelError::QEL_ERR_SHORT_BUF_FOR_WRITE);
}

TEST(QelWriteBuf, ByteRuns) {
    QelWriteBuf w(4);
    const auto src = FromHex("AA BB CC");
    ASSERT_EQ(w.writeBytes(src, 0), 0);
    EXPECT_EQ(w.getUsedSize(), 0);
    ASSERT_EQ(w.writeBytes(src, 2), 0);
    EXPECT_EQ(ToHex(Written(w)), "AA BB");
    EXPECT_EQ(w.writeBytes(src, 3), QelError::QEL_ERR_SHORT_BUF_FOR_WRITE);
    EXPECT_EQ(w.writeBytes(src, 4), QelError::QEL_ERR_ARG_IS_NULL) << "source shorter than the count";
    EXPECT_EQ(w.getUsedSize(), 2);

    QelReadBuf r(src, 3);
    std::vector<uint8_t> dest(4, 0x11);
    EXPECT_EQ(r.readBytes(dest, 4), QelError::QEL_ERR_SHORT_BUF_FOR_READ);
    ASSERT_EQ(r.readBytes(dest, 2), 0);
    EXPECT_EQ(ToHex(dest), "AA BB 11 11");
    EXPECT_EQ(r.getUsedSize(), 2);

    // Short runs are copied in place, longer ones by memcpy: the same bytes on either side of 16.
    std::vector<uint8_t> run(40);
    for (size_t i = 0; i < run.size(); ++i) run[i] = static_cast<uint8_t>(0xA0 + i);
    for (const int32_t count : {15, 16, 17, 24}) {
        QelReadBuf rr(run, static_cast<int32_t>(run.size()));
        uint8_t first = 0;
        ASSERT_EQ(rr.readUInt8(first), 0);
        std::vector<uint8_t> out(static_cast<size_t>(count) + 1, 0x11);
        ASSERT_EQ(rr.readBytes(out, count), 0) << count;
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + count, run.begin() + 1)) << count;
        EXPECT_EQ(out.back(), 0x11) << count;
        EXPECT_EQ(rr.getUsedSize(), count + 1) << count;
    }
}

TEST(QelBufUtil, CovertBytesOrderReversesWholeUnits) {
    auto data = FromHex("01 02 03 04 05 06 07 08 09 0A");
    ASSERT_EQ(QelBufUtil::covertBytesOrder(data, 4), 0);
    EXPECT_EQ(ToHex(data), "04 03 02 01 08 07 06 05 09 0A");
    ASSERT_EQ(QelBufUtil::covertBytesOrder(data, 1), 0);
    EXPECT_EQ(ToHex(data), "04 03 02 01 08 07 06 05 09 0A");
    ASSERT_EQ(QelBufUtil::covertBytesOrder(data, 4), 0);
    EXPECT_EQ(ToHex(data), "01 02 03 04 05 06 07 08 09 0A");
}

TEST(QelError, MessagesAndNames) {
    EXPECT_EQ(QelError::Message(0), "no error");
    EXPECT_EQ(QelError::Message(-2), "available data in buffer is not enough");
    EXPECT_EQ(QelError::Message(-38), "refer path is invalid");
    EXPECT_EQ(QelError::Name(-7), "QEL_ERR_REFER_SURPASS_COUNT");
    EXPECT_EQ(QelError::Name(-39), "QEL_ERR_UNKNOWN(-39)");
    EXPECT_EQ(QelError::Message(1), "unknown error");
}

}  // namespace
}  // namespace naval::cs_relay
