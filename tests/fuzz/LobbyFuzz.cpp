// Feeds arbitrary bytes to everything that reads lobby input: reply and push frames
// in both encodings with their bodies decoded into every record the client reads,
// the TCP stream splitter, the JSON record reader and the binary message family.
// The first byte picks the reader.

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <span>
#include <vector>

#include "lobby/net/BinaryCommand.h"
#include "lobby/net/LobbyTypes.h"
#include "lobby/net/Response.h"
#include "lobby/net/TcpFrameReader.h"
#include "lobby/net/messages/LobbyMessages.pb.h"
#include "lobby/net/messages/RecordJson.h"
#include "FuzzSupport.h"
#include "platform/engine/LogText.h"

namespace {

using namespace naval;

using fuzz::Check;

template <class... Records>
void ParseAll(const Response& r) {
    (
        [&] {
            try {
                const Records record = r.template Parse<Records>();
                Check(record.ByteSizeLong() <= kMaxLobbyFrameBytes * 2);
            } catch (const std::exception&) {
            }
        }(),
        ...);
}

void Frame(std::span<const std::uint8_t> data, EProcessor encoding) {
    Response r;
    try {
        r.SetData(data, encoding);
    } catch (const std::exception&) {
        return;
    }
    // The error text is UTF-8 (each bad byte became three), the body the rest of the frame.
    Check(LogText::Utf8WithReplacement(r.error) == r.error);
    Check(r.error.size() <= 3 * data.size());
    if (r.protoData) Check(r.protoData->size() + 12 <= data.size());
    using namespace naval::lobby;
    ParseAll<LoginRes, CreateRoleRes, SelectRoleRes, SystemStatementRes, JoinChatRes, LeaveChatRes,
             QiuckMatchRes, BuildUpgradeRes, CrewDataRes, CrewRefreshRes, CrewAddRes, CrewRemoveRes,
             CrewUpdateRes, GameOverRes, CheckOnlineRes, MatchWaitConfirmRes, MatchConfirmStatusRes,
             MatchConfirmResultRes, MatchRoomNumberRes, ReceiveChatRes>(r);
}

void Stream(std::span<const std::uint8_t> data) {
    TcpFrameReader reader;
    std::size_t at = 0, total = 0;
    while (at < data.size()) {
        const std::size_t n = std::min<std::size_t>(data.size() - at, 1 + data[at] % 17);
        reader.Append(data.subspan(at, n));
        at += n;
        while (auto f = reader.Next()) total += 4 + f->size();
        Check(reader.buffered() <= kMaxLobbyFrameBytes + 4 + 17);
    }
    Check(total <= data.size());
}

void Json(std::span<const std::uint8_t> data) {
    const auto j = nlohmann::json::parse(data.begin(), data.end(), nullptr, false);
    if (j.is_discarded()) return;
    lobby::CrewDataRes crews;
    lobby::MatchWaitConfirmRes wait;
    try {
        lobby::RecordJson::FromJson(j, crews);
        lobby::RecordJson::FromJson(j, wait);
        // What it read, it writes and reads back the same.
        lobby::CrewDataRes again;
        lobby::RecordJson::FromJson(nlohmann::json::parse(lobby::RecordJson::ToJson(crews).dump()), again);
        Check(again.ByteSizeLong() == crews.ByteSizeLong());
    } catch (const std::runtime_error&) {
    }
}

void Binary(std::span<const std::uint8_t> data) {
    HitDataRequest hit;
    if (hit.Parse(data)) {
        const auto bytes = hit.ToBytes();
        Check(bytes.size() == 28 && std::equal(bytes.begin(), bytes.end(), data.begin()));
    }
    SyncPlayerRequest sync;
    sync.Parse(data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    naval::fuzz::QuietConsole();
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    switch (data[0] % 5) {
        case 0:
            Frame(rest, EProcessor::Protobuf);
            break;
        case 1:
            Frame(rest, EProcessor::Json);
            break;
        case 2:
            Stream(rest);
            break;
        case 3:
            Json(rest);
            break;
        default:
            Binary(rest);
            break;
    }
    return 0;
}
