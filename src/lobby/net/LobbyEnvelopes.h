#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "lobby/net/messages/ERequestTypes.pb.h"

namespace naval {

// Envelope records of the lobby protocol that no frame uses (ProtoBufResponse and
// ServerTestRequest are in the .proto).
struct PackageHead {
    std::any data;
    std::string error;
    std::int32_t messageId = 0;
    std::int32_t sequenceId = 0;
};

struct RequestMessage {
    lobby::ERequestTypes Type = lobby::ELoginReq;
};

}  // namespace naval
