/*
 * Turns a player's input into byte records and back, and ties the current room to the battle's
 * random sequence. MyHandle writes into buffers shared by all its calls and returns a reference to
 * them, so the result must be used or copied before the next call. RoadHandleClass checks each
 * record's length before it reads a field and leaves defaults where nothing valid was sent.
 * SetPlayerInfo comes first in a battle, since it begins the session that RandomNum_Int draws
 * from.
 */
#include "battle/common/LockStepTools.h"

#include <string>

#include "battle/common/BattleSession.h"
#include "battle/common/RoomInformation.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

void PutU16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
    out[at] = static_cast<uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Reads the low byte first: A6 FF gives 0xFFA6. There is no bounds check here, so the caller makes
// sure that at + 1 is inside the record.
uint16_t GetU16(std::span<const uint8_t> in, size_t at) {
    return static_cast<uint16_t>(in[at] | (in[at + 1] << 8));
}

// The records of the last input packed are written over: the direction's record, in every input,
// is packed every frame without an allocation.
struct PackBuffers {
    LockStepTools::Records HandleList;
    size_t used = 0;

    // Growing the list can move the records, so a returned reference is good only until the next
    // call; MyHandle fills each record before it asks for another. Old bytes may remain after the
    // resize, so every byte has to be written.
    std::vector<uint8_t>& Next(size_t bytes) {
        if (used == HandleList.size()) HandleList.emplace_back();
        std::vector<uint8_t>& r = HandleList[used++];
        r.resize(bytes);
        return r;
    }
};

PackBuffers& Buffers() {
    static PackBuffers b;
    return b;
}

}  // namespace

void LockStepTools::SetPlayerInfo(IRoomInformation* room) {
    room_ = room;
    const uint32_t roomId = room != nullptr ? room->RoomId() : 0;
    // Room id 4000000000 becomes the seed -294967296; a null room seeds with 0.
    BattleSession::Begin(static_cast<int32_t>(roomId));
    Debug::Log("roomInformation roomId:" + std::to_string(roomId) +
               ",id:" + std::to_string(room != nullptr ? room->MyPlayerId() : 0) +
               ",index:" + std::to_string(room != nullptr ? room->MyIndex() : 0));
}

int32_t LockStepTools::RandomNum_Int(int32_t a, int32_t b, int32_t) {
    return BattleSession::Current().random.Next(a, b);
}

const LockStepTools::Records& LockStepTools::MyHandle(uint8_t playServerIndex, const DirParam& dir,
                                                      const SkillParam& skill, const SpecialParam& special) {
    PackBuffers& b = Buffers();
    b.used = 0;
    std::vector<uint8_t>& dirbytes = b.Next(kDirBytes);
    dirbytes[0] = playServerIndex;
    PutU16(dirbytes, 1, dir.Dir);
    if (skill.optType == SkillNum) {
        std::vector<uint8_t>& killbytes = b.Next(kOptBytes);
        killbytes[0] = skill.optType;
        PutU16(killbytes, 1, skill.SkillKeyIndex);
        PutU16(killbytes, 3, static_cast<uint16_t>(skill.param1));
        PutU16(killbytes, 5, static_cast<uint16_t>(skill.param2));
    }
    if (special.optType == OtherOptNum) {
        std::vector<uint8_t>& otherbytes = b.Next(kOptBytes);
        otherbytes[0] = special.optType;
        PutU16(otherbytes, 1, special.SpecialEnum);
        PutU16(otherbytes, 3, special.param1);
        PutU16(otherbytes, 5, special.param2);
    }
    // Drops records left from a fuller input: after one with three records, a direction alone cuts
    // the list to 1.
    b.HandleList.resize(b.used);
    return b.HandleList;
}

HandleClass LockStepTools::RoadHandleClass(std::span<const std::span<const uint8_t>> records) {
    HandleClass h;
    if (records.empty()) return h;
    if (records[0].size() >= kDirBytes) {
        h.dirParam.playerIndex = records[0][0];
        h.dirParam.Dir = GetU16(records[0], 1);
    }
    for (size_t i = 1; i < records.size(); ++i) {
        const std::span<const uint8_t> r = records[i];
        // A record without its whole field set is ignored like a short one, on every client alike.
        if (r.size() < kOptBytes) continue;
        if (r[0] == SkillNum) {
            h.skillParam.optType = static_cast<uint8_t>(SkillNum);
            h.skillParam.SkillKeyIndex = GetU16(r, 1);
            // The cast brings the sign back: 0xFFA6 is read as 65446 and becomes -90.
            h.skillParam.param1 = static_cast<int16_t>(GetU16(r, 3));
            h.skillParam.param2 = static_cast<int16_t>(GetU16(r, 5));
        } else if (r[0] == OtherOptNum) {
            h.specialParam.optType = static_cast<uint8_t>(OtherOptNum);
            h.specialParam.SpecialEnum = GetU16(r, 1);
            h.specialParam.param1 = GetU16(r, 3);
            h.specialParam.param2 = GetU16(r, 5);
        }
    }
    return h;
}

HandleClass LockStepTools::RoadHandleClass(const Records& records) {
    std::vector<std::span<const uint8_t>> spans(records.begin(), records.end());
    return RoadHandleClass(std::span<const std::span<const uint8_t>>(spans));
}

}  // namespace naval
