/*
 * Compares packed inputs with their exact bytes, feeds whole and damaged records to the unpacker,
 * and follows a room id into the battle's seed. The expected bytes fix the layout itself, so a
 * change made to packing and unpacking alike still fails here. The last test changes process-wide
 * state, the held room and the session, and clears both at its end.
 */
#include "battle/common/LockStepTools.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/common/BattleSession.h"
#include "battle/common/RoomInformation.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(LockStepToolsTest, PacksTheRecordsOfAnInputByteForByte) {
    struct Case {
        const char* what;
        uint8_t seat;
        DirParam dir;
        SkillParam skill;
        SpecialParam special;
        std::vector<Bytes> want;
    };
    // Numbers are written low byte first: item 1001 is 0x03E9 and gives E9 03, -90 is 0xFFA6 and
    // gives A6 FF, and 32767 gives FF 7F. Part fields are listed in declaration order, so {4, 1,
    // 1001, 16} is optType, SpecialEnum, param1 and param2.
    const Case cases[] = {
        {"seat 3, direction 5", 3, {0, 5}, {}, {}, {{0x03, 0x05, 0x00}}},
        // The seat is the caller's, not the direction's own playerIndex.
        {"seat from the caller", 1, {7, 0x1234}, {}, {}, {{0x01, 0x34, 0x12}}},
        {"skill 2 at -90 degrees",
         0,
         {0, 0},
         {2, 2, -90, 0},
         {},
         {{0x00, 0x00, 0x00}, {0x02, 0x02, 0x00, 0xA6, 0xFF, 0x00, 0x00}}},
        {"purchase of item 1001 by player 16",
         2,
         {2, 9},
         {},
         {4, 1, 1001, 16},
         {{0x02, 0x09, 0x00}, {0x04, 0x01, 0x00, 0xE9, 0x03, 0x10, 0x00}}},
        {"skill then special",
         4,
         {0, 1},
         {2, 0xFFFF, -1, 32767},
         {4, 8, 65535, 0},
         {{0x04, 0x01, 0x00},
          {0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
          {0x04, 0x08, 0x00, 0xFF, 0xFF, 0x00, 0x00}}},
        // Parts whose optType does not mark them travel as nothing.
        {"unmarked parts", 0, {0, 3}, {0, 2, 5, 5}, {0, 1, 2, 3}, {{0x00, 0x03, 0x00}}},
    };
    for (const Case& c : cases) {
        // The cases share the same buffers, and the last one drops from three records to one, so a
        // record left over from the case before would show as a mismatch.
        EXPECT_EQ(LockStepTools::MyHandle(c.seat, c.dir, c.skill, c.special), c.want) << c.what;
    }
}

TEST(LockStepToolsTest, UnpacksInputsAndIgnoresWhatIsNotAWholeRecord) {
    // Direction only: skill and special stay off.
    HandleClass h = LockStepTools::RoadHandleClass(LockStepTools::Records{{0x03, 0x05, 0x00}});
    EXPECT_EQ(h.dirParam.playerIndex, 3);
    EXPECT_EQ(h.dirParam.Dir, 5);
    EXPECT_EQ(h.skillParam.optType, 0);
    EXPECT_EQ(h.specialParam.optType, 0);

    // [direction, special, skill] fills both; a later record of a kind replaces the earlier one.
    h = LockStepTools::RoadHandleClass(LockStepTools::Records{{0x01, 0x02, 0x00},
                                                              {0x04, 0x05, 0x00, 0x88, 0x13, 0x10, 0x00},
                                                              {0x02, 0x05, 0x00, 0x5A, 0x00, 0x00, 0x00},
                                                              {0x02, 0x06, 0x00, 0xA6, 0xFF, 0x01, 0x00}});
    // The special record comes before the skill here and still lands in its own part, because the
    // type byte decides and not the position; 88 13 is 0x1388, which is 5000.
    EXPECT_EQ(h.specialParam.optType, 4);
    EXPECT_EQ(h.specialParam.SpecialEnum, 5);
    EXPECT_EQ(h.specialParam.param1, 5000);
    EXPECT_EQ(h.specialParam.param2, 16);
    EXPECT_EQ(h.skillParam.optType, 2);
    EXPECT_EQ(h.skillParam.SkillKeyIndex, 6);
    EXPECT_EQ(h.skillParam.param1, -90);
    EXPECT_EQ(h.skillParam.param2, 1);

    // A short first record is the neutral direction and still carries its skill; the first
    // record is the direction whatever its first byte is; short, partial and unknown records
    // are ignored.
    h = LockStepTools::RoadHandleClass(LockStepTools::Records{{0x09, 0x01},
                                                              {0x02, 0x03},
                                                              {0x02, 0x07, 0x00, 0x01},
                                                              {0x09, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00},
                                                              {0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00}});
    // The two-byte first record sets neither seat nor Dir, though its first byte is 9. Of the
    // rest, only the last has both a known type and 7 bytes, so the index is 4.
    EXPECT_EQ(h.dirParam.playerIndex, 0);
    EXPECT_EQ(h.dirParam.Dir, 0);
    EXPECT_EQ(h.skillParam.SkillKeyIndex, 4);
    EXPECT_EQ(h.specialParam.optType, 0);
    h = LockStepTools::RoadHandleClass(LockStepTools::Records{{0x02, 0x0A, 0x00}});
    // The byte 2 would mark a skill in a later record; in the first it is the seat, and 0A 00 is
    // direction 10.
    EXPECT_EQ(h.dirParam.playerIndex, 2);
    EXPECT_EQ(h.dirParam.Dir, 10);
    EXPECT_EQ(h.skillParam.optType, 0);
    h = LockStepTools::RoadHandleClass(LockStepTools::Records{});
    EXPECT_EQ(h.dirParam.Dir, 0);

    // What MyHandle packs unpacks to the same input.
    const HandleClass back = LockStepTools::RoadHandleClass(
        LockStepTools::MyHandle(4, {0, 17}, {2, 2005, -179, 0}, {4, 7, 2005, 2006}));
    // The seat 4 comes from the first argument, not from the direction's playerIndex of 0; -179
    // travels as 4D FF and keeps its sign.
    EXPECT_EQ(back.dirParam.playerIndex, 4);
    EXPECT_EQ(back.dirParam.Dir, 17);
    EXPECT_EQ(back.skillParam.SkillKeyIndex, 2005);
    EXPECT_EQ(back.skillParam.param1, -179);
    EXPECT_EQ(back.specialParam.SpecialEnum, 7);
    EXPECT_EQ(back.specialParam.param2, 2006);
}

TEST(LockStepToolsTest, SetPlayerInfoHoldsTheRoomAndSeedsTheBattleWithItsId) {
    testing::LogCapture log;
    RoomInformation room;
    room.SetRoomId(100000);
    room.SetMyPlayerId(16);
    LockStepTools::SetPlayerInfo(&room);
    EXPECT_EQ(LockStepTools::roomInformation(), &room);
    std::vector<int32_t> draws;
    for (int i = 0; i < 5; ++i) draws.push_back(LockStepTools::RandomNum_Int(0, 100, 90));
    EXPECT_EQ(draws, (std::vector<int32_t>{98, 55, 95, 6, 57}));
    EXPECT_TRUE(log.Has(LogType::Log, "roomInformation roomId:100000,id:16,index:0"));
    // A room id above 2^31 seeds with its signed value.
    room.SetRoomId(4'000'000'000u);
    LockStepTools::SetPlayerInfo(&room);
    EXPECT_EQ(BattleSession::Current().random.Seed(), static_cast<int32_t>(4'000'000'000u));
    // room is a local, so the static pointer to it has to be cleared before it goes; the session
    // is separate and needs its own End.
    LockStepTools::ClearPlayerInfo();
    EXPECT_EQ(LockStepTools::roomInformation(), nullptr);
    BattleSession::End();
}

}  // namespace
}  // namespace naval
