#pragma once

// The header record of a replay file: the room and its players, in Protocol
// Buffers encoding.
//
//   LockStepReplayInfo: 1 RoomId u32, 2 AllPlayerId repeated u32 (one field
//   occurrence per id, in seat order), 3 TeamMemberInfoList1 and
//   4 TeamMemberInfoList2, repeated TeaMemberInfo, 5 WarLevel i32 (absent in
//   files written before it was recorded, and read there as 0), 9 Local bool
//   (a battle of this device alone, stepped without a relay; absent otherwise).
//   TeaMemberInfo: 1 PlayerId, 2 Index, 3 PlayerName, 4 IsReady, 5 Level,
//   6 FightPower, 7 TeamId, 8 ShipId, 9 Attribute (repeated text), 10 Robot.
//
// The decoder reads outside files: it is strict and bounded (lengths inside
// the buffer, a cap on players, members and texts), skips unknown fields,
// accepts AllPlayerId packed as well, and names the field and byte of the
// first fault.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "battle/common/RoomInformation.h"

namespace naval {

class LockStepReplayInfo {
  public:
    // Bounds of a header a recorded battle can have (seats travel as one byte).
    static constexpr size_t kMaxPlayers = 255;
    static constexpr size_t kMaxMembers = 255;
    static constexpr size_t kMaxText = 4096;
    static constexpr size_t kMaxAttributes = 64;

    uint32_t RoomId = 0;
    std::vector<uint32_t> AllPlayerId;
    std::vector<TeaMemberInfo> TeamMemberInfoList1;
    std::vector<TeaMemberInfo> TeamMemberInfoList2;
    // The war level the battle was played on; 0 when the file does not say (an older
    // recording), so the player must be told.
    int32_t WarLevel = 0;
    // A battle against robots stepped on this device without a relay (its frames are the local
    // player's inputs, one record a logic frame): played back the way it was played.
    bool Local = false;

    // The header of the battle of this room model.
    static LockStepReplayInfo FromRoom(const IRoomInformation& room);

    std::vector<uint8_t> ProtoSerialize() const;
    // Replaces the fields with the decoded ones; false with `error` set (the fields
    // unchanged) when the bytes are no header.
    bool Parse(std::span<const uint8_t> bytes, std::string& error);

    void Clear();
    // Rebuilds AllPlayerId from team 1, then team 2; a member whose id is already listed first
    // gets a new one from `drawId` (a number in [10000, 2147483647)).
    void AddAllPlayerId(const std::function<int32_t()>& drawId);

    bool operator==(const LockStepReplayInfo&) const = default;
};

}  // namespace naval
