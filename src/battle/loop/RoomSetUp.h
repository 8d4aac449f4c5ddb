#pragma once

// The room set-up of a battle: the heroes of the room's seats, and for a
// battle without a relay room the local room itself. MinimalRoomSetUp is the
// least that starts a battle on the sample data (the local player alone in
// team 1, every seat's hero at its spawn point); the full set-up (economy
// managers, opponents and robots of the local room, the ship draws) plugs in
// through IRoomSetUp.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/common/RoomInformation.h"
#include "foundation/tables/WarRoleOwn.h"
#include "math/Vector3d.h"

namespace naval {

class TeamCreatePointItem;

class IRoomSetUp {
  public:
    virtual ~IRoomSetUp() = default;
    // A battle without a relay room: builds the local room, hands it to the battle, then Init.
    virtual bool StartFunction() = 0;
    // The heroes of every seat (and what the battle needs before them). False stops the start.
    virtual bool Init() = 0;
};

class MinimalRoomSetUp final : public IRoomSetUp {
  public:
    static constexpr int32_t selfUserId = 16;
    // Room id of the local room (a setting, so that local runs repeat).
    static inline uint32_t roomId = 103;
    // The ship of a seat that chose none.
    static inline int32_t DefaultShipId = 1001;

    bool StartFunction() override;
    bool Init() override;

    // The hero spawn points of war level `level` by camp, in table order; false (reported, and
    // nothing given) when a camp has more rows than a team has seats.
    static bool GetCreatPoint(const std::vector<TeamCreatePointItem>& rows, int level,
                              std::vector<Vector3d>& red, std::vector<Vector3d>& blue);
    // The local player's camp: blue for team 2.
    static WarRoleOwn MyTeam();

    RoomInformation& LocalRoom() { return localRoom_; }

  private:
    RoomInformation localRoom_;
};

}  // namespace naval
