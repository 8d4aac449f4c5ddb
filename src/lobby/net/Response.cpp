/*
 * Splits one received frame into ids, error text and body, and decodes the body into a protobuf
 * record on request. SetData has to run first: it stores the encoding, by which HasBody and
 * ParseInto choose between protoData and jsonData. The body stays undecoded until ParseInto, where
 * the caller supplies the record type.
 */
#include "lobby/net/Response.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "lobby/net/messages/RecordJson.h"
#include "platform/engine/LogText.h"

namespace naval {
namespace {

// Building the value from unsigned bytes gives the same result on any host byte order: 42 01 00 00
// becomes 0x142, which is 322. The caller must make sure that four bytes exist from `at` on.
std::int32_t Int32At(std::span<const std::uint8_t> d, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(d[at + static_cast<std::size_t>(i)]) << (8 * i);
    return static_cast<std::int32_t>(v);
}

std::int32_t DecimalMember(const nlohmann::json& j, const char* name) {
    const auto it = j.find(name);
    if (it == j.end() || !it->is_string())
        throw std::runtime_error(std::string("JSON reply: member ") + name + " missing or not a string");
    const std::string& text = it->get_ref<const std::string&>();
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text has to be the number: "1x" stops before the end, while an empty text or one
    // beyond int32 sets ec.
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::runtime_error(std::string("JSON reply: member ") + name + " is not an int32: " + text);
    return v;
}

}  // namespace

void Response::SetData(std::span<const std::uint8_t> data, EProcessor processorStream) {
    if (data.size() < 12) throw std::invalid_argument("Response's data too short");
    _processorStream = processorStream;
    // The object is refilled for each frame, so a body left from the last one would pass for this
    // frame's when it has none.
    jsonData.clear();
    protoData.reset();
    error.clear();
    if (processorStream == EProcessor::Protobuf) {
        messageId = Int32At(data, 0);
        sequenceId = Int32At(data, 4);
        const std::int32_t e = Int32At(data, 8);
        // The sign is tested before the cast, which would turn -1 into a huge size. The
        // subtraction cannot wrap, as at least 12 bytes are present. A 15-byte frame allows
        // lengths 0 to 3.
        if (e < 0 || static_cast<std::size_t>(e) > data.size() - 12)
            throw std::invalid_argument("Response's error length " + std::to_string(e) +
                                        " outside a frame of " + std::to_string(data.size()) + " bytes");
        const std::size_t bodyAt = 12 + static_cast<std::size_t>(e);
        // The server's text is meant as UTF-8; whatever bytes came, it is text from here on.
        error = LogText::Utf8WithReplacement(
            std::string_view(reinterpret_cast<const char*>(data.data()) + 12, static_cast<std::size_t>(e)));
        if (data.size() > bodyAt)
            protoData.emplace(reinterpret_cast<const char*>(data.data()) + bodyAt, data.size() - bodyAt);
        return;
    }
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    // With false as the last argument a syntax error yields a discarded value instead of the
    // library's own exception.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("JSON reply is not a JSON object");
    const auto err = j.find("Error");
    if (err == j.end() || !err->is_string())
        throw std::runtime_error("JSON reply: member Error missing or not a string");
    error = LogText::Utf8WithReplacement(err->get<std::string>());
    sequenceId = DecimalMember(j, "SequenceId");
    messageId = DecimalMember(j, "MessageId");
    jsonData = GetResponseData(text);
}

bool Response::HasBody() const {
    return _processorStream == EProcessor::Protobuf ? protoData.has_value() : !jsonData.empty();
}

void Response::ParseInto(google::protobuf::Message& record) const {
    record.Clear();
    if (_processorStream == EProcessor::Protobuf) {
        if (protoData && !record.ParseFromString(*protoData))
            throw std::runtime_error("Body of " + std::to_string(protoData->size()) + " bytes is not a " +
                                     record.GetTypeName());
        return;
    }
    if (jsonData.empty()) return;
    const nlohmann::json body = nlohmann::json::parse(jsonData, nullptr, false);
    if (body.is_discarded())
        throw std::runtime_error("JSON body of " + record.GetTypeName() + " does not parse");
    lobby::RecordJson::FromJson(body, record);
}

// For {"Data":{"RoleName":"a"},"Error":"" the skipped part is {"Data": and the result is
// {"RoleName":"a"}, its closing brace kept by at + 1. The match is literal, so a space between the
// brace, comma and "Error" gives an empty body.
std::string Response::GetResponseData(std::string_view json) {
    if (json.size() <= 8) return {};
    const std::string_view rest = json.substr(8);
    const std::size_t at = rest.find(R"(},"Error")");
    if (at == std::string_view::npos) return {};
    return std::string(rest.substr(0, at + 1));
}

}  // namespace naval
