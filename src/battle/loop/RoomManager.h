#pragma once

// The room set-up of a battle. At battle start it initialises the economy's
// per-battle managers and creates one hero ship per seat of the room, team 1
// then team 2, at the level's spawn points with its team's facing; for a battle
// without a relay room it first builds the local room: the local player (16)
// against one opponent (17), with robots in the other seats outside the
// tutorial level; there a robot sails the opponent's seat too, and the local
// player's when nobody plays it. The spring points and the first hero spawn point of each
// camp (the revive points) are handed to the battle API.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "battle/common/RoomInformation.h"
#include "battle/loop/RoomSetUp.h"
#include "foundation/tables/WarRoleOwn.h"
#include "math/Vector3d.h"

namespace naval {

class TeamCreatePointItem;

class RoomManager final : public IRoomSetUp {
  public:
    static constexpr int32_t selfUserId = 16;
    // Room id of the last local room: its seed. With `drawRoomId` the set-up draws a new one for
    // every local room (the client does, so that no two battles repeat); otherwise it builds this
    // one (a given id, so that a battle can be played again).
    static inline uint32_t roomId = 103;
    static inline bool drawRoomId = false;
    // The names of the local player and its opponent as a recording of the room gives them (a
    // playback); none: the role's name and a drawn one.
    static inline std::optional<std::pair<std::string, std::string>> recordedNames;
    // Whether a robot sails the local player's seat and the opponent's, as a recording of the
    // room gives it (a playback); none: as a new local room seats them.
    static inline std::optional<std::pair<bool, bool>> recordedRobots;
    // Someone plays the local player's seat (the window's controls, a scripted or recorded
    // input). A local room nobody plays gives that seat to a robot; nobody ever plays the
    // opponent's, which a robot sails too. Both stay players' seats on the tutorial level, whose
    // guide leads them.
    static inline bool ownSeatPlayed = true;
    // A room id from the platform's random numbers, never the battle's: 100000 to 2147483646.
    static uint32_t DrawRoomId();
    // The name of the local player's role; empty: "单机".
    static void SetRoleNameSource(std::function<std::string()> source);

    struct CreatPoints {
        std::vector<Vector3d> heroes;
        std::vector<Vector3d> heroes2;
        Vector3d spring;
        Vector3d spring2;
    };

    bool StartFunction() override;
    bool Init() override;
    // Reads the points and creates every seat's hero; false when the level's points are unusable.
    bool CreatePlayer();
    bool GetCreatPoint();
    // The hero spawn points of war level `level` by camp in table order, and the spring points (a
    // later spring row overwrites an earlier one). False (reported, nothing given) when a camp has
    // more hero rows than a team has seats. Rows with a position of fewer than three parts are skipped.
    static bool GetCreatPoint(const std::vector<TeamCreatePointItem>& rows, int level, CreatPoints& out);
    static bool GetCreatPoint(const std::vector<TeamCreatePointItem>& rows, int level,
                              std::vector<Vector3d>& red, std::vector<Vector3d>& blue);
    // The local player's camp: blue for team 2.
    static WarRoleOwn MyTeam();
    // A player's ship on the open sea when not chosen: its own when chosen, else 1002 or 1001 drawn
    // from the battle random.
    static int32_t GetShipId(int32_t shipId);
    // The unit table's hero ships, ascending.
    static std::vector<int32_t> HeroShips();
    // The ships of the seats, from the battle random (one draw per seat without its own ship):
    // every hero ship, but for a player on the open sea (level 1), who draws as GetShipId. A deal
    // gives each ship once before any twice: on the fleet level (4) each team has a deal of its own,
    // on the open sea and the isles (1, 3) both teams share one (SharesDeck); others draw freely.
    class ShipDraw {
      public:
        explicit ShipDraw(int level);
        int32_t Next(int32_t shipId, bool robot = true);
        static bool SharesDeck(int level);
        // The fleet level's second deal, for `seats` seats: the ships `first` has not dealt yet,
        // filled up with ships drawn from those it has, so that the two teams' line-ups differ
        // and still sail every ship between them.
        void Follow(const ShipDraw& first, size_t seats);

      private:
        static int32_t Size(const std::vector<int32_t>& ships);
        int level_;
        std::vector<int32_t> all_;
        std::vector<int32_t> left_;
    };

    RoomInformation& LocalRoom() { return localRoom_; }

    int32_t NoteRoleId = 0;
    Vector3d ProtagonistPos;
    Vector3d ProtagonistPos2;
    Vector3d rotation{FInt::Zero, FInt(90), FInt::Zero};
    Vector3d rotation2{FInt::Zero, FInt(-90), FInt::Zero};
    Vector3d SpringPos;
    Vector3d SpringPos2;
    std::array<Vector3d, RoomInformation::kMaxTeamSeats> HeroPoss{};
    std::array<Vector3d, RoomInformation::kMaxTeamSeats> HeroPoss2{};

  private:
    RoomInformation localRoom_;
};

}  // namespace naval
