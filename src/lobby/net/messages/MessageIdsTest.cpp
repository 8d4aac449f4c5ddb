/*
 * Pins the message ids and the byte layout of the records, so that a renamed type or a changed
 * field number or kind shows up as a failure. Encodings are compared as hex text or fed in by
 * hand; the remaining cases serialize a record and parse it back.
 */
#include "lobby/net/messages/MessageIds.h"

#include <gtest/gtest.h>

#include <string>

#include "lobby/net/messages/LobbyMessages.pb.h"

namespace naval::lobby {
namespace {

// Two lower-case digits per byte, with a space between bytes. The loop variable is unsigned
// because a byte from 0x80 up would otherwise shift to a negative index.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST(MessageIds, RequestsAndPushesHaveTheirIdsRepliesNone) {
    struct Case {
        const google::protobuf::Descriptor* type;
        std::optional<int> id;
    };
    // The suffix does not decide: several types ending in Res have an id, while ServerTestRequest
    // has none.
    const Case cases[] = {
        {LoginReq::descriptor(), 200},
        {CreateRoleReq::descriptor(), 400},
        {SelectRoleReq::descriptor(), 404},
        {SystemStatementReq::descriptor(), 420},
        {FeedbackReq::descriptor(), 422},
        {JoinChatReq::descriptor(), 500},
        {SendChatReq::descriptor(), 502},
        {LeaveChatReq::descriptor(), 504},
        {QiuckMatchReq::descriptor(), 320},
        {ExitMatchReq::descriptor(), 330},
        {BuildUpgradeReq::descriptor(), 600},
        {CrewDataReq::descriptor(), 602},
        {CrewRefreshReq::descriptor(), 604},
        {CrewAddReq::descriptor(), 606},
        {CrewRemoveReq::descriptor(), 608},
        {CrewUpdateReq::descriptor(), 610},
        {SetNoviceStatusReq::descriptor(), 620},
        {GameOverReq::descriptor(), 622},
        {CheckOnlineRes::descriptor(), 80},
        {MatchWaitConfirmRes::descriptor(), 322},
        {MatchConfirmStatusRes::descriptor(), 326},
        {MatchConfirmResultRes::descriptor(), 328},
        {MatchRoomNumberRes::descriptor(), 334},
        {ReceiveChatRes::descriptor(), 506},
        {TeamInfoListReq::descriptor(), 106},
        {EchoAckReq::descriptor(), 90},
        {LoginRes::descriptor(), std::nullopt},
        {ExitMatchRes::descriptor(), std::nullopt},
        {ServerTestRequest::descriptor(), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageIdOf(*c.type), c.id) << c.type->name();
}

TEST(RecordEncoding, FieldsAsTheLobbyServerWritesThem) {
    LoginReq login;
    login.set_deviceid("abc");
    login.set_createtype(0);
    login.set_version("1.0");
    // 0a is field 1 as length-delimited with 3 bytes, and 1a is field 3. The create type was set
    // to 0, its default, and leaves no bytes.
    EXPECT_EQ(Hex(login.SerializeAsString()), "0a 03 61 62 63 1a 03 31 2e 30");

    // Line-up groups: an entry message with the key as field 1 and one field 2 per id.
    CrewUpdateRes update;
    auto* group = update.add_groups();
    group->set_key("1");
    group->add_value(7);
    group->add_value(300);
    // 0a 08 opens an eight-byte entry and 0a 01 31 is the key "1". Each value then has its own tag
    // 10, and 300 = 2 × 128 + 44 becomes ac 02.
    EXPECT_EQ(Hex(update.SerializeAsString()), "0a 08 0a 01 31 10 07 10 ac 02");

    // A negative int32 is the ten-byte varint.
    QiuckMatchReq match;
    match.set_roomtype(-1);
    // The value is sign-extended to 64 bits: nine bytes carry seven one-bits each and the last
    // carries the 64th.
    EXPECT_EQ(Hex(match.SerializeAsString()), "08 ff ff ff ff ff ff ff ff ff 01");
}

TEST(RecordEncoding, DecodesTheRecordsInsideMessages) {
    MatchWaitConfirmRes wait;
    // Above 2^31 - 1, so a signed 32-bit field would not return it.
    wait.set_roomid(4'000'000'000u);
    wait.add_teamemberinfolist1()->set_rolename("a");
    MatchWaitConfirmRes back;
    ASSERT_TRUE(back.ParseFromString(wait.SerializeAsString()));
    EXPECT_EQ(back.roomid(), 4'000'000'000u);
    ASSERT_EQ(back.teamemberinfolist1_size(), 1);
    EXPECT_EQ(back.teamemberinfolist1(0).attribute_size(), 0);

    CrewDataRes data;
    (*data.mutable_taverncrews())["1"].set_price(10);
    (*data.mutable_taverncrews())["2"].set_isbought(true);
    CrewDataRes crews;
    ASSERT_TRUE(crews.ParseFromString(data.SerializeAsString()));
    ASSERT_EQ(crews.taverncrews().size(), 2u);
    EXPECT_EQ(crews.taverncrews().at("1").price(), 10);
    EXPECT_TRUE(crews.taverncrews().at("2").isbought());

    // Packed ids from a writer that packs anyway are still read.
    CrewUpdateRes groups;
    // The tag 12 is field 2 as length-delimited: its 2 bytes are the varints 7 and 8, hence two
    // values in one group.
    ASSERT_TRUE(groups.ParseFromString(std::string("\x0a\x07\x0a\x01\x31\x12\x02\x07\x08", 9)));
    ASSERT_EQ(groups.groups_size(), 1);
    EXPECT_EQ(groups.groups(0).value_size(), 2);

    ReceiveChatRes chat;
    chat.set_accountid("123");
    ReceiveChatRes line;
    ASSERT_TRUE(line.ParseFromString(chat.SerializeAsString()));
    EXPECT_EQ(line.accountid(), "123");

    RoleInfo role;
    role.set_rolename("r");
    RoleInfo noBuildings;
    ASSERT_TRUE(noBuildings.ParseFromString(role.SerializeAsString()));
    // A list absent from the bytes reads as empty.
    EXPECT_EQ(noBuildings.building_size(), 0);
}

}  // namespace
}  // namespace naval::lobby
