// The lobby frame format: request frames out, reply and push frames in.

#include "lobby/net/Response.h"

#include <gtest/gtest.h>

#include "lobby/net/CommandBuilder.h"
#include "lobby/net/LobbyTestSupport.h"
#include "lobby/net/messages/LobbyMessages.pb.h"

namespace naval {
namespace {

using testing::ReplyFrame;

std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// The expected bytes are three little-endian int32 values: length 8, message id 0x014A (330) and
// sequence id 0x0F4240 (1,000,000). The length counts the bytes after itself, so a request without
// fields has 8, not 12.
TEST(CommandBuilder, RequestFrames) {
    EXPECT_EQ(CommandBuilder::BuildProto(lobby::ExitMatchReq(), 1'000'000),
              (std::vector<std::uint8_t>{0x08, 0, 0, 0, 0x4A, 0x01, 0, 0, 0x40, 0x42, 0x0F, 0}));

    lobby::JoinChatReq join;
    join.set_roomname("WorldChannel");
    const auto frame = CommandBuilder::BuildProto(join, 1'000'001);
    // The body takes 14 bytes: one for the field tag, one for the text length and 12 for
    // "WorldChannel". The length prefix is therefore 8 + 14 = 22.
    ASSERT_EQ(frame.size(), 12u + 14u);
    EXPECT_EQ(frame[0], 8 + 14);
    // The id's low byte is 0xF4 and the next 0x01, so 244 + 256 gives 500.
    EXPECT_EQ(frame[4] | frame[5] << 8, 500);
    EXPECT_EQ(std::string(frame.begin() + 12, frame.end()), join.SerializeAsString());

    EXPECT_EQ(CommandBuilder::BuildJson(join, 1'000'000),
              R"({"messageId":500,"sequenceId":1000000,"data":{"RoomName":"WorldChannel"}})");
    EXPECT_THROW(CommandBuilder::BuildProto(lobby::ServerTestRequest(), 1), std::invalid_argument);
    EXPECT_THROW(CommandBuilder::BuildJson(lobby::LoginRes(), 1), std::invalid_argument);
}

TEST(Response, ReadsProtobufFrames) {
    Response r;
    r.SetData(ReplyFrame(322, 7), EProcessor::Protobuf);
    EXPECT_EQ(r.messageId, 322);
    EXPECT_EQ(r.sequenceId, 7);
    EXPECT_EQ(r.error, "");
    EXPECT_FALSE(r.protoData.has_value());

    // The same object is refilled here. The five error bytes come first, so the body starts at
    // offset 12 + 5 = 17.
    r.SetData(ReplyFrame(0, 1'000'000, "abc", "boom!"), EProcessor::Protobuf);
    EXPECT_EQ(r.error, "boom!");
    EXPECT_EQ(r.protoData, "abc");

    // The error text is UTF-8 from here on, whatever bytes the server sent.
    r.SetData(ReplyFrame(0, 1'000'000, "", "满\xff\xc3"), EProcessor::Protobuf);
    // 0xFF never occurs in UTF-8 and 0xC3 lacks its second byte, so each becomes U+FFFD, the bytes
    // EF BF BD.
    EXPECT_EQ(r.error, "满\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Response, RejectsBrokenFrames) {
    struct Case {
        std::vector<std::uint8_t> frame;
        EProcessor encoding;
        // A piece of the exception text that tells which check refused the frame.
        const char* what;
    };
    // Overwrites the error length of a 15-byte frame. Three bytes follow the header, so 4 is the
    // smallest positive length that no longer fits.
    auto withErrorLength = [](std::int32_t e) {
        auto f = ReplyFrame(0, 1'000'000, "xyz");
        for (int i = 0; i < 4; ++i)
            f[8 + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(e) >> (8 * i));
        return f;
    };
    // Eleven bytes are one short of the minimum, which holds for both encodings. The JSON cases
    // after the first break one member each and leave the others valid, so the text names that
    // member.
    const Case cases[] = {
        {std::vector<std::uint8_t>(11, 0), EProcessor::Protobuf, "too short"},
        {std::vector<std::uint8_t>(11, ' '), EProcessor::Json, "too short"},
        {withErrorLength(-1), EProcessor::Protobuf, "error length -1"},
        {withErrorLength(4), EProcessor::Protobuf, "error length 4"},
        {withErrorLength(0x7fffffff), EProcessor::Protobuf, "error length 2147483647"},
        {Bytes("{not json at all}"), EProcessor::Json, "not a JSON object"},
        {Bytes(R"({"Data":{},"Error":5,"SequenceId":"1","MessageId":"0"})"), EProcessor::Json, "Error"},
        {Bytes(R"({"Data":{},"Error":"","SequenceId":1,"MessageId":"0"})"), EProcessor::Json, "SequenceId"},
        {Bytes(R"({"Data":{},"Error":"","SequenceId":"1x","MessageId":"0"})"), EProcessor::Json,
         "SequenceId"},
        {Bytes(R"({"Data":{},"Error":"","SequenceId":"1"})"), EProcessor::Json, "MessageId"},
    };
    for (const Case& c : cases) {
        Response r;
        try {
            r.SetData(c.frame, c.encoding);
            ADD_FAILURE() << "accepted: " << c.what;
        } catch (const std::exception& e) {
            // SetData throws two exception types, so the handler takes their common base and
            // compares the text.
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
}

TEST(Response, ReadsJsonFrames) {
    Response r;
    r.SetData(Bytes(R"({"Data":{"RoleName":"a"},"Error":"","SequenceId":"1000000","MessageId":"0"})"),
              EProcessor::Json);
    // The body is kept as the exact text from the frame, both braces included.
    EXPECT_EQ(r.jsonData, R"({"RoleName":"a"})");
    EXPECT_EQ(r.sequenceId, 1'000'000);
    EXPECT_EQ(r.messageId, 0);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.Parse<lobby::RoleInfo>().rolename(), "a");

    // Without the body member directly before "Error" there is no body.
    r.SetData(Bytes(R"({"Error":"x","Data":{"RoleName":"a"},"SequenceId":"3","MessageId":"506"})"),
              EProcessor::Json);
    EXPECT_EQ(r.jsonData, "");
    // An absent body is not an error, and parsing it gives the default record.
    EXPECT_EQ(r.Parse<lobby::RoleInfo>().rolename(), "");
}

TEST(Response, EmptyBodyIsTheDefaultRecordAndGarbageIsAnError) {
    Response r;
    // This frame is the 12-byte header alone.
    r.SetData(ReplyFrame(0, 1'000'000), EProcessor::Protobuf);
    EXPECT_FALSE(r.HasBody());
    EXPECT_EQ(r.Parse<lobby::QiuckMatchRes>().teamnum(), 0);

    // Every 0xFF byte says that another byte of the field tag follows, so the tag never ends and
    // decoding has to fail.
    r.SetData(ReplyFrame(0, 1'000'000, "\xff\xff\xff"), EProcessor::Protobuf);
    EXPECT_THROW(r.Parse<lobby::LoginRes>(), std::runtime_error);
}

}  // namespace
}  // namespace naval
