#pragma once

#include <google/protobuf/message.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lobby/net/LobbyTypes.h"

namespace naval {

// One reply or push frame. The pump refills one object for every frame of a pass;
// handlers use it during their call only.
//
// Protobuf frame: message id, sequence id, error length E (int32 little-endian),
// E bytes of error text, then the body. JSON frame: one object whose first member
// (a four-letter name) holds the body, followed directly by "Error"; "SequenceId"
// and "MessageId" are decimal texts.
class Response {
  public:
    std::string jsonData;
    std::optional<std::string> protoData;  // the body; none when empty
    std::string error;
    std::int32_t messageId = 0;
    std::int32_t sequenceId = 0;

    // Reads one frame. Throws std::invalid_argument for a frame shorter than 12 bytes
    // ("Response's data too short") or an error length outside the frame, and
    // std::runtime_error for a JSON frame that is not as above.
    void SetData(std::span<const std::uint8_t> data, EProcessor processorStream);

    // Decodes the body into `record`. An empty body gives the record with every field
    // at its default: senders leave default fields out, so it is a valid reply.
    // Throws std::runtime_error when the body does not decode.
    void ParseInto(google::protobuf::Message& record) const;
    template <class T>
    T Parse() const {
        T record;
        ParseInto(record);
        return record;
    }
    bool HasBody() const;

    EProcessor processorStream() const { return _processorStream; }

    // The body member of a JSON reply: the text after its first 8 characters up to
    // and including the first '}' that is followed by ,"Error"; empty without one.
    static std::string GetResponseData(std::string_view json);

  private:
    EProcessor _processorStream = EProcessor::Json;
};

}  // namespace naval
