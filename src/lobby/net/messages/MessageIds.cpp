/*
 * Finds a record's id by parsing "E" plus its type name as an enum member.
 */
#include "lobby/net/messages/MessageIds.h"

namespace naval::lobby {

std::optional<std::int32_t> MessageIdOf(const google::protobuf::Descriptor& type) {
    ERequestTypes id{};
    if (!ERequestTypes_Parse("E" + type.name(), &id)) return std::nullopt;
    return static_cast<std::int32_t>(id);
}

}  // namespace naval::lobby
