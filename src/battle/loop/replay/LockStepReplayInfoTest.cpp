/*
 * Checks the replay header's encoding against exact bytes as well as by round trips, so a mistake
 * that writer and reader share would still show. One helper builds the players; the tests then
 * cover optional fields, packed ids, unknown fields, refused input and the rebuilding of the id
 * list. In the hand-written bytes a one-byte tag is the field number times 8 plus the wire type,
 * so 0x28 is field 5 as a varint.
 */
#include "battle/loop/replay/LockStepReplayInfo.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace naval {
namespace {

// A robot's name holds multi-byte characters, so the round trip also covers text bytes above 0x7f.
TeaMemberInfo Member(int32_t id, int32_t index, int32_t team, bool robot) {
    TeaMemberInfo m;
    m.PlayerId = id;
    m.Index = index;
    m.PlayerName = robot ? "机器人" + std::to_string(id) : "captain";
    m.IsReady = !robot;
    m.Level = 12;
    m.FightPower = -5;  // negative int32 travels as ten bytes
    m.TeamId = team;
    m.ShipId = 1001;
    m.Attribute = {"10,20", "5,0"};
    m.Robot = robot;
    return m;
}

TEST(LockStepReplayInfoTest, RoundTripsAWholeRoomAndWritesOneFieldPerIdWithoutEmptyLists) {
    LockStepReplayInfo info;
    // Above INT32_MAX, so the id survives only when it is handled as unsigned.
    info.RoomId = 4000000000u;
    // 300 needs two varint bytes, and the ids are not sorted, so a reader that reordered them
    // would fail.
    info.AllPlayerId = {16, 300, 17};
    info.TeamMemberInfoList1 = {Member(16, 0, 0, false), Member(300, 1, 0, true)};
    info.TeamMemberInfoList2 = {Member(17, 2, 1, true)};
    info.WarLevel = 3;
    info.Local = true;
    LockStepReplayInfo back;
    std::string error;
    ASSERT_TRUE(back.Parse(info.ProtoSerialize(), error)) << error;
    EXPECT_EQ(back, info);

    // RoomId 7, ids 16 and 17 as two field occurrences; no list fields at all, and no war level
    // when it is not known.
    LockStepReplayInfo small;
    small.RoomId = 7;
    small.AllPlayerId = {16, 17};
    EXPECT_EQ(small.ProtoSerialize(), (std::vector<uint8_t>{0x08, 0x07, 0x10, 0x10, 0x10, 0x11}));
    small.WarLevel = 2;
    EXPECT_EQ(small.ProtoSerialize(), (std::vector<uint8_t>{0x08, 0x07, 0x10, 0x10, 0x10, 0x11, 0x28, 0x02}));
    // A battle stepped without a relay says so last; an older header reads as relayed.
    small.Local = true;
    EXPECT_EQ(small.ProtoSerialize(),
              (std::vector<uint8_t>{0x08, 0x07, 0x10, 0x10, 0x10, 0x11, 0x28, 0x02, 0x48, 0x01}));
    // back still has Local set from the round trip above, so this also shows that Parse resets a
    // field the bytes leave out.
    ASSERT_TRUE(back.Parse(std::vector<uint8_t>{0x08, 0x07, 0x10, 0x10, 0x28, 0x02}, error)) << error;
    EXPECT_FALSE(back.Local);
}

// Files written before the header carried the war level read as level 0, "not recorded"; a
// reader that knows only the first four fields skips the new one and reads the rest alike.
TEST(LockStepReplayInfoTest, TheWarLevelIsOptionalBothWays) {
    LockStepReplayInfo old;
    std::string error;
    ASSERT_TRUE(old.Parse(std::vector<uint8_t>{0x08, 0x07, 0x10, 0x10, 0x10, 0x11}, error)) << error;
    EXPECT_EQ(old.WarLevel, 0);
    EXPECT_EQ(old.AllPlayerId, (std::vector<uint32_t>{16, 17}));

    LockStepReplayInfo recorded;
    recorded.RoomId = 7;
    recorded.AllPlayerId = {16};
    recorded.TeamMemberInfoList2 = {Member(16, 0, 1, false)};
    recorded.WarLevel = 3;
    std::vector<uint8_t> bytes = recorded.ProtoSerialize();
    // The war level is the last field: without it the bytes are what an older writer wrote.
    ASSERT_GE(bytes.size(), 2u);
    // Tag 0x28 and value 3 are the two bytes that the next step cuts off.
    EXPECT_EQ((std::vector<uint8_t>(bytes.end() - 2, bytes.end())), (std::vector<uint8_t>{0x28, 0x03}));
    LockStepReplayInfo stripped;
    ASSERT_TRUE(stripped.Parse(std::span(bytes).first(bytes.size() - 2), error)) << error;
    // A header without the field reads as level 0, so with this change the two objects must match
    // in everything.
    recorded.WarLevel = 0;
    EXPECT_EQ(stripped, recorded);
}

// 0x12 is field 2 as a length-delimited run, and its four bytes hold 1, 2 and 300 (0xac 0x02). The
// unknown fields are 6 as a varint, 6 again as four bytes, 7 as eight bytes and 8 with a single
// byte. Skipping one by a wrong width would misread the tags after it.
TEST(LockStepReplayInfoTest, AcceptsPackedIdsAndSkipsUnknownFields) {
    // RoomId 9; ids 1, 2, 300 packed; an unknown varint, fixed32, fixed64 and bytes field.
    const std::vector<uint8_t> bytes{0x08, 0x09, 0x12, 0x04, 0x01, 0x02, 0xac, 0x02, 0x30,
                                     0x05, 0x35, 1,    2,    3,    4,    0x39, 1,    2,
                                     3,    4,    5,    6,    7,    8,    0x42, 0x01, 0xff};
    LockStepReplayInfo info;
    std::string error;
    ASSERT_TRUE(info.Parse(bytes, error)) << error;
    EXPECT_EQ(info.RoomId, 9u);
    EXPECT_EQ(info.AllPlayerId, (std::vector<uint32_t>{1, 2, 300}));
}

TEST(LockStepReplayInfoTest, RefusesBrokenHeadersNamingTheFaultAndKeepsItsFields) {
    // error is a piece of the expected message, not the whole of it; the loop looks for it with
    // find.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    std::vector<uint8_t> manyIds;
    // 256 valid ids, one over the cap. Parse accepts repeated ids, so only their number is
    // refused.
    for (int i = 0; i < 256; ++i) manyIds.insert(manyIds.end(), {0x10, 0x01});
    // Two nested lengths: 0x86 0x20 is 4102 for the member and 0x83 0x20 is 4099 for its name. The
    // member is one tag byte, two length bytes and the 4099 letters added next, so the lengths
    // agree and only the text cap fails.
    std::vector<uint8_t> longName{0x1a, 0x86, 0x20, 0x1a, 0x83, 0x20};
    longName.resize(longName.size() + 4099, 'a');
    const std::vector<Case> cases = {
        {"varint cut", {0x08, 0x80}, "a number runs past the end"},
        {"varint of eleven bytes",
         {0x08, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01},
         "longer than ten bytes"},
        {"room id wider than 32 bits", {0x08, 0x80, 0x80, 0x80, 0x80, 0x10}, "RoomId"},
        {"list past the end", {0x1a, 0x05, 0x08}, "runs past the end"},
        {"group wire type", {0x2b}, "wire type 3"},
        {"field number 0", {0x00, 0x01}, "field number 0"},
        {"room id as bytes", {0x0a, 0x00}, "RoomId has wire type 2"},
        {"too many ids", manyIds, "more than 255 player ids"},
        {"name longer than the cap", longName, "PlayerName is longer than 4096 bytes"},
        {"member cut", {0x22, 0x02, 0x18, 0x05}, "member 0 of TeamMemberInfoList2"},
        {"war level as bytes", {0x2a, 0x01, 0x03}, "WarLevel has wire type 2"},
        {"negative war level",
         {0x28, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01},
         "WarLevel -1 is no war level"},
        {"local as bytes", {0x4a, 0x01, 0x01}, "Local has wire type 2"},
    };
    for (const Case& c : cases) {
        LockStepReplayInfo info;
        // A marker that a failed Parse has to leave alone.
        info.RoomId = 77;
        std::string error;
        EXPECT_FALSE(info.Parse(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find("at byte"), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(info.RoomId, 77u) << c.name;
    }
}

TEST(LockStepReplayInfoTest, AddAllPlayerIdGivesARepeatedIdANewOne) {
    LockStepReplayInfo info;
    info.TeamMemberInfoList1 = {Member(5, 0, 0, false), Member(6, 1, 0, true)};
    info.TeamMemberInfoList2 = {Member(5, 0, 1, true)};
    // The two members with id 5 sit in different teams, so the search has to span both. The later
    // one is redrawn, and its own PlayerId changes along with the list.
    info.AddAllPlayerId([] { return 123456; });
    EXPECT_EQ(info.AllPlayerId, (std::vector<uint32_t>{5, 6, 123456}));
    EXPECT_EQ(info.TeamMemberInfoList2[0].PlayerId, 123456);
    info.Clear();
    EXPECT_TRUE(info.AllPlayerId.empty() && info.TeamMemberInfoList1.empty() &&
                info.TeamMemberInfoList2.empty());
}

}  // namespace
}  // namespace naval
