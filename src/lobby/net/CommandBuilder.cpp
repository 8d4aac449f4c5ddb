/*
 * Turns a protobuf record into a request, as a binary frame or as a JSON envelope. Both builders
 * look up the message id first, so a record without one throws before anything is built.
 */
#include "lobby/net/CommandBuilder.h"

#include <stdexcept>

#include "lobby/net/messages/MessageIds.h"
#include "lobby/net/messages/RecordJson.h"

namespace naval {
namespace {

void PutInt32(std::vector<std::uint8_t>& out, std::size_t at, std::int32_t v) {
    // Shifting the unsigned form keeps negative values well defined. For example, 10029 is 0x272D
    // and is stored as 2D 27 00 00.
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
}

}  // namespace

std::int32_t CommandBuilder::MessageId(const google::protobuf::Message& command) {
    const auto id = lobby::MessageIdOf(command);
    if (!id) throw std::invalid_argument("No ERequestTypes member E" + command.GetDescriptor()->name());
    return *id;
}

std::string CommandBuilder::ProtoSerialize(const google::protobuf::Message& record) {
    return record.SerializeAsString();
}

std::vector<std::uint8_t> CommandBuilder::BuildProto(const google::protobuf::Message& command,
                                                     std::int32_t commandID) {
    const std::int32_t messageId = MessageId(command);
    // ByteSizeLong also caches the sizes that SerializeWithCachedSizesToArray relies on, so the
    // record must not change between the two calls.
    const std::size_t body = command.ByteSizeLong();
    std::vector<std::uint8_t> frame(12 + body);
    // The length leaves out its own four bytes: a 5-byte body makes a 17-byte frame with length
    // 13, and an empty body a 12-byte frame with length 8.
    PutInt32(frame, 0, static_cast<std::int32_t>(8 + body));
    PutInt32(frame, 4, messageId);
    PutInt32(frame, 8, commandID);
    if (body > 0) command.SerializeWithCachedSizesToArray(frame.data() + 12);
    return frame;
}

std::string CommandBuilder::BuildJson(const google::protobuf::Message& command, std::int32_t commandID) {
    // The ordered variant keeps the keys in the order they are added; plain nlohmann::json would
    // sort them.
    nlohmann::ordered_json envelope;
    envelope["messageId"] = MessageId(command);
    envelope["sequenceId"] = commandID;
    envelope["data"] = lobby::RecordJson::ToJson(command);
    return envelope.dump();
}

}  // namespace naval
