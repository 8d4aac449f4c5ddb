#pragma once

#include <google/protobuf/message.h>

#include <cstdint>
#include <optional>

#include "lobby/net/messages/ERequestTypes.pb.h"

namespace naval::lobby {

// The message id of a record: the ERequestTypes member named "E" followed by the
// record's name. Replies have none.
std::optional<std::int32_t> MessageIdOf(const google::protobuf::Descriptor& type);
inline std::optional<std::int32_t> MessageIdOf(const google::protobuf::Message& record) {
    return MessageIdOf(*record.GetDescriptor());
}

}  // namespace naval::lobby
