/*
 * Defines the byte layout of the binary messages and the packing of positions and angles. The
 * order of the Ser calls in a Serialize is the wire order, and the same function serves both
 * directions: ToBytes runs it with a writing serializer, Parse with a reading one. Reordering the
 * calls therefore changes both sides at once and breaks exchange with a peer that has the old
 * order.
 */
#include "lobby/net/BinaryCommand.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Debug.h"

namespace naval {

bool BinaryCommand::Parse(std::span<const std::uint8_t> data) {
    CommandSerializer reader(data);
    // Fields are filled in place, so after a failure those read before the end keep their new
    // values and the rest are zero. Bytes left over after the last field are ignored and still
    // count as success.
    Serialize(reader);
    if (reader.failed()) {
        Debug::LogError("Binary message of " + std::to_string(data.size()) + " bytes is too short");
        return false;
    }
    return true;
}

std::vector<std::uint8_t> BinaryCommand::ToBytes() {
    CommandSerializer writer;
    Serialize(writer);
    return writer.FetchBytes();
}

void HitData_Ser::Serialize(CommandSerializer& s) {
    s.Ser(From);
    s.Ser(Target);
    // The pointer list fixes the order of the nine int16 fields. With two int32 before them and
    // two single bytes after, the record takes 8 + 18 + 2 = 28 bytes.
    for (std::int16_t* v : {&HitX, &HitY, &HitZ, &HitDir, &StraightTime, &LashX, &LashY, &LashZ, &LashTime})
        s.Ser(*v);
    s.Ser(HitAction);
    s.Ser(AttackLevel);
}

void UpdateUserAttribRequest::Serialize(CommandSerializer& s) {
    for (std::int32_t* v : {&From, &Target, &Damage, &HP, &Ability, &Soul}) s.Ser(*v);
}
// No fields: ToBytes gives an empty vector and Parse accepts input of any length.
void HeartbeatPackageRequest::Serialize(CommandSerializer&) {}
void HitDataRequest::Serialize(CommandSerializer& s) {
    HitData.Serialize(s);
}
void JoinGameRequest::Serialize(CommandSerializer& s) {
    s.Ser(GameId);
    s.Ser(GamePass);
    s.Ser(UserID);
}
void LeaveGameRequest::Serialize(CommandSerializer& s) {
    s.Ser(UserID);
}
void MasterChangeResponse::Serialize(CommandSerializer& s) {
    s.Ser(Master);
}
void MasterGameFinishedRequest::Serialize(CommandSerializer& s) {
    s.Ser(Win);
}
void MasterGameStatedRequest::Serialize(CommandSerializer& s) {
    s.Ser(Master);
}
void MessageRequest::Serialize(CommandSerializer& s) {
    s.Ser(Id);
}
void SyncPlayerRequest::Serialize(CommandSerializer& s) {
    s.Ser(UserID);
    // Makes 13 bytes in all: 4 for the user id, 8 for these four values and 1 for the action.
    for (std::int16_t* v : {&X, &Y, &Z, &Dir}) s.Ser(*v);
    s.Ser(Action);
}
void PlayerActionRequest::Serialize(CommandSerializer& s) {
    s.Ser(UserID);
    for (std::int16_t* v : {&X, &Y, &Z, &Dir}) s.Ser(*v);
    s.Ser(Action);
}
void PlayerSyncMoveRequest::Serialize(CommandSerializer& s) {
    s.Ser(UserID);
    s.Ser(X);
    s.Ser(Z);
}
void PlayerSyncRotateRequest::Serialize(CommandSerializer& s) {
    s.Ser(UserID);
    s.Ser(Rotate);
}
void BuffRequest::Serialize(CommandSerializer& s) {
    s.Ser(Target);
    s.Ser(Id);
}
void CreateGameRequest::Serialize(CommandSerializer& s) {
    s.Ser(GameId);
    s.Ser(GamePass);
}
void DeadRequest::Serialize(CommandSerializer& s) {
    s.Ser(From);
    s.Ser(Target);
}
void SendPVPAchievementRequest::Serialize(CommandSerializer& s) {
    s.Ser(achievementID);
    s.Ser(fromID);
    s.Ser(targetID);
}
void ServerResponse::Serialize(CommandSerializer& s) {
    s.Ser(Response);
}
void RequestJojn::Serialize(CommandSerializer&) {}

namespace {

// Fraction dropped; values beyond int16 stop at its ends instead of wrapping.
std::int16_t ToInt16(float v) {
    // Tested first because clamp lets NaN through, and converting NaN to an integer is undefined.
    if (std::isnan(v)) return 0;
    return static_cast<std::int16_t>(std::clamp(std::trunc(v), -32768.0f, 32767.0f));
}

}  // namespace

void NetCommon::Encode(const Vector3& p, float angle, std::int16_t& x, std::int16_t& y, std::int16_t& z,
                       std::int16_t& dir) {
    // Adding 0.5 before the fraction is dropped rounds positive values to the nearest centimetre:
    // 1.236 gives 124.1 and is stored as 124.
    x = ToInt16(p.x * 100.0f + 0.5f);
    y = ToInt16(p.y * 100.0f + 0.5f);
    z = ToInt16(p.z * 100.0f + 0.5f);
    dir = EncodeRotate(angle);
}

void NetCommon::Decode(std::int16_t x, std::int16_t y, std::int16_t z, std::int16_t dir, Vector3& position,
                       float& angle) {
    // The stored y is raised by one centimetre on the way back, so 99 becomes 1.00; x and z are
    // only scaled.
    position = Vector3(x * 0.01f, (y + 1) * 0.01f, z * 0.01f);
    angle = DecodeRotate(dir);
}

std::int16_t NetCommon::EncodeRotate(float angle) {
    // Radians to degrees, not reduced to one turn: 7 radians give 401.57 and are stored as 401.
    return ToInt16(angle * 57.29578f + 0.5f);
}

float NetCommon::DecodeRotate(std::int16_t dir) {
    return dir * 0.017453292f;
}

}  // namespace naval
