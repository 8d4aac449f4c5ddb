#pragma once

#include <google/protobuf/message.h>

#include <cstdint>
#include <string>
#include <vector>

namespace naval {

// Builds request frames. A request's message id is the ERequestTypes member named
// "E" + its record name; a record without one cannot be sent (std::invalid_argument).
class CommandBuilder {
  public:
    // length (8 + body), message id, request id (int32 little-endian), then the body.
    static std::vector<std::uint8_t> BuildProto(const google::protobuf::Message& command,
                                                std::int32_t commandID);
    // {"messageId":…,"sequenceId":…,"data":{…the record…}}
    static std::string BuildJson(const google::protobuf::Message& command, std::int32_t commandID);
    static std::string ProtoSerialize(const google::protobuf::Message& record);
    static std::int32_t MessageId(const google::protobuf::Message& command);
};

}  // namespace naval
