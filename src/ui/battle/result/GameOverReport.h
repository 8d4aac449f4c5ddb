#pragma once

// The result report a battle's end sends to the lobby: the outcome, the real
// step count and a verification text made from the battle's state hash at the
// end. Every client of a lockstep battle ends on the same step with the same
// hash, so the lobby can hold the room's reports against each other and a
// report whose fields disagree with its own verification text is rejected.
//
// VerifyData: "1:<step count>:<result>:<state hash, 16 lower-case hex digits>",
// result 1 win, 2 loss, 0 draw.

#include <cstdint>
#include <optional>
#include <string>

#include "battle/roles/WarAPI.h"
#include "lobby/net/messages/LobbyMessages.pb.h"

namespace naval {

struct GameOverReport {
    BattleResult result = BattleResult::None;
    uint32_t stepCount = 0;
    uint64_t stateHash = 0;

    std::string VerifyData() const;
    lobby::GameOverReq Request() const;
    // The report a verification text stands for; none when it is malformed.
    static std::optional<GameOverReport> Parse(const std::string& verifyData);
};

}  // namespace naval
