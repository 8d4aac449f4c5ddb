#pragma once

#include <google/protobuf/message.h>

#include <nlohmann/json.hpp>

namespace naval::lobby {

// The JSON form of a lobby record: one object whose members are the record's
// fields by name, in field order, every field written (zero, false, "" and empty
// lists included). Lists are arrays, maps from text are objects; the line-up
// groups (Int32ListEntry lists) are objects from key to an array of numbers.
class RecordJson {
  public:
    static nlohmann::ordered_json ToJson(const google::protobuf::Message& record);

    // Fills `record` from an object: members are matched to fields by name (exact
    // first, then ignoring case); unknown members and nulls are skipped. A member
    // of the wrong type throws std::runtime_error naming the record and member.
    static void FromJson(const nlohmann::json& object, google::protobuf::Message& record);
};

}  // namespace naval::lobby
