#pragma once

// One player's input of one logic frame, decoded, and the inputs of one frame.
// Only these travel between the clients of a battle; every client applies the
// same records at the same frame.

#include <cstdint>
#include <vector>

namespace naval {

// The special operations an input can carry.
enum class HandleEnum : uint16_t {
    NoHaveHandle = 0,
    BuyItem = 1,
    SellItem = 2,
    BuyShip = 3,
    LearnSkill = 4,
    AddCoin = 5,
    PlayerSignal0 = 6,
    ReplaceSkill = 7,
    CheckPosition = 8,
    // The developer battle panel's experience grant: applied in the frame like any other record.
    AddExp = 9,
};

// Movement: the seat and a direction code (0 no movement, 1 and up a direction).
struct DirParam {
    // The seat: the player's position in the room's seat order (AllPlayerId).
    uint8_t playerIndex = 0;
    uint16_t Dir = 0;
};

// A skill cast; in effect only when optType is 2.
struct SkillParam {
    uint8_t optType = 0;
    uint16_t SkillKeyIndex = 0;
    // The cast angle as an integer.
    int16_t param1 = 0;
    int16_t param2 = 0;
};

// A special operation (a HandleEnum value); in effect only when optType is 4.
struct SpecialParam {
    uint8_t optType = 0;
    uint16_t SpecialEnum = 0;
    uint16_t param1 = 0;
    uint16_t param2 = 0;
};

struct HandleClass {
    DirParam dirParam;
    SkillParam skillParam;
    SpecialParam specialParam;
};

// The inputs of one frame number, in the order they were received (may be empty).
struct Frame {
    std::vector<HandleClass> HandleClasses;
};

}  // namespace naval
