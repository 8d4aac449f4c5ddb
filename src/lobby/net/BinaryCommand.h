/*
 * Declares messages that describe their layout once, in Serialize, for both writing and reading.
 * ToBytes and Parse in the shared base create the serializer and reach the message's own layout
 * through the virtual call. The macro stamps out the concrete classes, whose Serialize bodies must
 * be defined elsewhere with fields in wire order. NetCommon stands apart: it turns world positions
 * and angles into the int16 values that some of these messages carry.
 */
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "lobby/net/CommandSerializer.h"
#include "platform/engine/Vector3.h"

namespace naval {

// The older fixed-layout binary messages of a room server that kept positions and
// hits itself. Nothing sends or reads them any more; they keep the vocabulary.
class IBinaryCommand {
  public:
    virtual ~IBinaryCommand() = default;
    virtual void Serialize(CommandSerializer& serializer) = 0;
};

class BinaryCommand : public IBinaryCommand {
  public:
    // A derived class that does not override this has no bytes on the wire, and its Parse succeeds
    // on any input.
    void Serialize(CommandSerializer&) override {}
    // Fills the fields from `data`; false (and a log line) when it is too short.
    bool Parse(std::span<const std::uint8_t> data);
    // Not const, because Serialize takes the fields by non-const reference for both directions.
    std::vector<std::uint8_t> ToBytes();
};

// These numbers are not part of the layouts: ToBytes emits the fields alone, so a sender would
// have to add the id itself.
enum class MessageId : std::int32_t {
    None = 0,
    Moving = 1,
    requestJojn = 110000,
    requestJojnFinish = 110001,
    SyncPlayer = 110005,
    SyncMove = 110007,
    SyncRotate = 110009,
    PlayAction = 110011,
    HitData = 110013,
    UpdateUserInfo = 110015,
    MasterGameStated = 110016,
    MasterGameFinished = 110017,
    Buff = 110017,
    Dead = 110019,
    PVPAchievement = 110021,
};

// A plain member of HitDataRequest, not a command of its own. The wire order comes from its
// Serialize, not from the order of declaration here.
struct HitData_Ser {
    std::int32_t From = 0, Target = 0;
    std::int16_t HitX = 0, HitY = 0, HitZ = 0, HitDir = 0, StraightTime = 0, LashX = 0, LashY = 0, LashZ = 0,
                 LashTime = 0;
    std::uint8_t HitAction = 0, AttackLevel = 0;
    void Serialize(CommandSerializer& s);
};

// The variadic part holds the member declarations. Commas between declarators, as in "GameId = 0,
// GamePass = 0", split the macro arguments, but __VA_ARGS__ puts them back together unchanged. A
// new entry also needs its Serialize defined, or linking fails.
#define NAVAL_BINARY_COMMAND(Name, ...)                \
    class Name : public BinaryCommand {                \
      public:                                          \
        void Serialize(CommandSerializer& s) override; \
        __VA_ARGS__                                    \
    };

// NeedOrder, where an entry has it, is an ordinary member and not virtual, so it can be called
// through the concrete type but not through BinaryCommand.
NAVAL_BINARY_COMMAND(UpdateUserAttribRequest, std::int32_t From = 0, Target = 0, Damage = 0, HP = 0,
                     Ability = 0, Soul = 0;)
NAVAL_BINARY_COMMAND(HeartbeatPackageRequest)
NAVAL_BINARY_COMMAND(
    HitDataRequest, HitData_Ser HitData; bool NeedOrder() const { return true; })
NAVAL_BINARY_COMMAND(JoinGameRequest, std::int32_t GameId = 0, GamePass = 0, UserID = 0;)
NAVAL_BINARY_COMMAND(LeaveGameRequest, std::int32_t UserID = 0;)
NAVAL_BINARY_COMMAND(MasterChangeResponse, std::int32_t Master = 0;)
NAVAL_BINARY_COMMAND(MasterGameFinishedRequest, std::uint8_t Win = 0;)
NAVAL_BINARY_COMMAND(MasterGameStatedRequest, std::int32_t Master = 0;)
NAVAL_BINARY_COMMAND(MessageRequest, std::uint8_t Id = 0;)
NAVAL_BINARY_COMMAND(
    SyncPlayerRequest, std::int32_t UserID = 0; std::int16_t X = 0, Y = 0, Z = 0, Dir = 0;
    std::uint8_t Action = 0; bool NeedOrder() const { return true; })
NAVAL_BINARY_COMMAND(
    PlayerActionRequest, std::int32_t UserID = 0; std::int16_t X = 0, Y = 0, Z = 0, Dir = 0;
    std::uint8_t Action = 0; bool NeedOrder() const { return true; })
NAVAL_BINARY_COMMAND(
    PlayerSyncMoveRequest, std::int32_t UserID = 0; std::int16_t X = 0, Z = 0;
    bool NeedOrder() const { return true; })
NAVAL_BINARY_COMMAND(
    PlayerSyncRotateRequest, std::int32_t UserID = 0; std::int16_t Rotate = 0;
    bool NeedOrder() const { return true; })
NAVAL_BINARY_COMMAND(BuffRequest, std::int32_t Target = 0, Id = 0;)
NAVAL_BINARY_COMMAND(CreateGameRequest, std::int32_t GameId = 0, GamePass = 0;)
NAVAL_BINARY_COMMAND(DeadRequest, std::int32_t From = 0, Target = 0;)
NAVAL_BINARY_COMMAND(SendPVPAchievementRequest, std::int32_t achievementID = 0, fromID = 0, targetID = 0;)
NAVAL_BINARY_COMMAND(ServerResponse, std::uint8_t Response = 0;)
NAVAL_BINARY_COMMAND(RequestJojn)

#undef NAVAL_BINARY_COMMAND

// Position and angle packing of the family: centimetres and whole degrees in int16.
class NetCommon {
  public:
    // Coordinates beyond about 327 units on either side do not fit int16 centimetres and are held
    // at the limit, so 400 decodes as 327.67 on x or z.
    static void Encode(const Vector3& position, float angle, std::int16_t& x, std::int16_t& y,
                       std::int16_t& z, std::int16_t& dir);
    // Not an exact inverse of Encode: fractions of a centimetre or degree are lost, and y is
    // shifted up by 0.01.
    static void Decode(std::int16_t x, std::int16_t y, std::int16_t z, std::int16_t dir, Vector3& position,
                       float& angle);
    // Takes radians and returns whole degrees; DecodeRotate goes back to radians.
    static std::int16_t EncodeRotate(float angle);
    static float DecodeRotate(std::int16_t dir);
};

}  // namespace naval
