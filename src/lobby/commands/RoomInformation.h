#pragma once

#include <cstdint>
#include <vector>

#include "app/IRoomInformation.h"
#include "lobby/net/messages/LobbyMessages.pb.h"

namespace naval {

// The match room as the lobby's match push describes it. The battle set-up
// reads it when the battle scene starts.
class RoomInformation final : public IRoomInformation {
  public:
    // Keeps both teams as sent; a seat the server left empty is a robot's,
    // filled by the battle set-up from the team size.
    void SetData(int myPlayerId, std::uint32_t roomId, int teamNumber,
                 std::vector<lobby::TeaMemberInfoRes> team1, std::vector<lobby::TeaMemberInfoRes> team2) {
        myPlayerId_ = myPlayerId;
        roomId_ = roomId;
        teamNumber_ = teamNumber;
        team1_ = std::move(team1);
        team2_ = std::move(team2);
    }

    int MyPlayerId() const override { return myPlayerId_; }
    unsigned RoomId() const override { return roomId_; }
    int TeamNumber() const { return teamNumber_; }
    const std::vector<lobby::TeaMemberInfoRes>& Team1() const { return team1_; }
    const std::vector<lobby::TeaMemberInfoRes>& Team2() const { return team2_; }

  private:
    int myPlayerId_ = 0;
    std::uint32_t roomId_ = 0;
    int teamNumber_ = 0;
    std::vector<lobby::TeaMemberInfoRes> team1_;
    std::vector<lobby::TeaMemberInfoRes> team2_;
};

}  // namespace naval
