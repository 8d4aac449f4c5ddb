/*
 * Pins the wire bytes of sample messages, the outcome of input that ends early, and the rounding
 * and limits of the position packing. Expected values are written out as literals, so a changed
 * field order, width or rounding shows up here.
 */
#include "lobby/net/BinaryCommand.h"

#include <gtest/gtest.h>

#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

TEST(BinaryCommand, FixedLayouts) {
    LeaveGameRequest leave;
    leave.UserID = 1;
    EXPECT_EQ(leave.ToBytes(), (std::vector<std::uint8_t>{1, 0, 0, 0}));

    PlayerSyncRotateRequest rotate;
    rotate.UserID = 7;
    rotate.Rotate = -2;
    // As 16 bits, -2 is 0xfffe, sent low byte first.
    EXPECT_EQ(rotate.ToBytes(), (std::vector<std::uint8_t>{7, 0, 0, 0, 0xfe, 0xff}));

    HitDataRequest hit;
    hit.HitData.From = -1;
    hit.HitData.LashTime = 300;
    hit.HitData.AttackLevel = 9;
    const auto bytes = hit.ToBytes();
    // Two int32, nine int16 and two bytes: 8 + 18 + 2.
    ASSERT_EQ(bytes.size(), 28u);
    HitDataRequest back;
    ASSERT_TRUE(back.Parse(bytes));
    EXPECT_EQ(back.HitData.From, -1);
    EXPECT_EQ(back.HitData.LashTime, 300);
    EXPECT_EQ(back.HitData.AttackLevel, 9);
    EXPECT_TRUE(back.NeedOrder());
}

TEST(BinaryCommand, ShortInputIsRejected) {
    testing::LogCapture log;
    SyncPlayerRequest sync;
    // Four bytes fill UserID; the single 5 left is too short for X, which becomes 0 and not 5.
    EXPECT_FALSE(sync.Parse(std::vector<std::uint8_t>{1, 0, 0, 0, 5}));
    EXPECT_EQ(sync.UserID, 1);
    EXPECT_EQ(sync.X, 0);
    EXPECT_TRUE(log.Has(LogType::Error, "too short"));
}

TEST(NetCommon, CentimetresAndWholeDegrees) {
    std::int16_t x, y, z, dir;
    NetCommon::Encode(Vector3(1.234f, -0.5f, 400.0f), 1.5707964f, x, y, z, dir);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, -49);    // -50 + 0.5, fraction dropped toward zero
    EXPECT_EQ(z, 32767);  // beyond int16: held at the end
    EXPECT_EQ(dir, 90);
    Vector3 p;
    float a;
    NetCommon::Decode(123, -49, 0, 90, p, a);
    EXPECT_FLOAT_EQ(p.x, 1.23f);
    // (-49 + 1) * 0.01, one centimetre above the stored value.
    EXPECT_FLOAT_EQ(p.y, -0.48f);
    EXPECT_NEAR(a, 1.5707964f, 1e-6);
}

}  // namespace
}  // namespace naval
