#pragma once

// The lockstep's shared tools: the battle's random numbers, the room of the
// current battle, and the byte records an input is packed into before it goes
// to the relay client (and into replay files). Records are little-endian:
//   direction  3 bytes: seat u8, Dir u16 (no type byte)
//   skill      7 bytes: type 2, SkillKeyIndex u16, param1 i16, param2 i16
//   special    7 bytes: type 4, SpecialEnum u16, param1 u16, param2 u16
// One input is the direction record, then the skill record and the special
// record when present.

#include <cstdint>
#include <span>
#include <vector>

#include "battle/common/HandleClass.h"

namespace naval {

class IRoomInformation;

class LockStepTools {
  public:
    // Record type bytes.
    static constexpr uint16_t NoDirNumber = 0;
    static constexpr uint16_t DirNumber = 1;
    static constexpr uint16_t SkillNum = 2;
    static constexpr uint16_t OtherOptNum = 4;
    static constexpr size_t kDirBytes = 3;
    static constexpr size_t kOptBytes = 7;

    using Records = std::vector<std::vector<uint8_t>>;

    // The room of the battle that starts: kept for the whole battle (not owned), and a new
    // battle session whose random sequence is seeded with the room id as a signed 32-bit number.
    static void SetPlayerInfo(IRoomInformation* room);
    // The current battle's room, or null.
    static IRoomInformation* roomInformation() { return room_; }
    // The battle is over: no room is held any more.
    static void ClearPlayerInfo() { room_ = nullptr; }

    // The next number n with a <= n < b of the battle's sequence; the tag names the caller only.
    static int32_t RandomNum_Int(int32_t a, int32_t b, int32_t tag = 0);

    // Packs one input: the direction record with the given seat (not the direction's own
    // playerIndex), then the skill record when its optType is 2, then the special record when
    // its optType is 4. The buffers are reused by the next call.
    static const Records& MyHandle(uint8_t playServerIndex, const DirParam& dir, const SkillParam& skill,
                                   const SpecialParam& special);
    // Unpacks one input. The first record is the direction whatever its first byte is (seat 0 and
    // no movement when it is shorter than 3 bytes); each further record fills the skill (type 2)
    // or special part (type 4), a later one replacing an earlier one. Records of another type or
    // shorter than a whole record are ignored.
    static HandleClass RoadHandleClass(std::span<const std::span<const uint8_t>> records);
    static HandleClass RoadHandleClass(const Records& records);

  private:
    static inline IRoomInformation* room_ = nullptr;
};

}  // namespace naval
