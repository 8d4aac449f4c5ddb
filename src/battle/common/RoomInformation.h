#pragma once

// The match room of a battle: its id, who the local player is and the two
// teams with every seat filled. Empty seats become robots drawn from the
// room's own generator, seeded with the room id, so that every client of the
// room derives the same robots. The seat order (AllPlayerId) is the player
// order of every input record; the room id seeds the battle random.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/common/BattleRandom.h"
#include "battle/common/StateHasher.h"

namespace naval {

// One seat of the room. As a member record handed to SetData only PlayerId,
// PlayerName, IsReady, Level, FightPower, ShipId and Attribute are read.
struct TeaMemberInfo {
    int32_t PlayerId = 0;
    // Position in AllPlayerId.
    int32_t Index = 0;
    std::string PlayerName;
    bool IsReady = false;
    int32_t Level = 0;
    int32_t FightPower = 0;
    // 0 for team 1, 1 for team 2.
    int32_t TeamId = 0;
    // Chosen ship (unit id); 0 when not chosen.
    int32_t ShipId = 0;
    // The account attribute bonus: values text, percents text.
    std::vector<std::string> Attribute;
    bool Robot = false;

    bool operator==(const TeaMemberInfo&) const = default;
};

// The room model as the rest of the client sees it (lobby, HUD, battle).
class IRoomInformation {
  public:
    virtual ~IRoomInformation() = default;

    // 0 means no room: the battle scene then runs a local battle or a test room.
    virtual uint32_t RoomId() const = 0;
    virtual void SetRoomId(uint32_t v) = 0;
    virtual int32_t MyPlayerId() const = 0;
    virtual void SetMyPlayerId(int32_t v) = 0;
    // 0 for team 1, 1 for team 2.
    virtual int32_t MyTeamId() const = 0;
    virtual void SetMyTeamId(int32_t v) = 0;
    virtual int32_t MyIndex() const = 0;
    virtual void SetMyIndex(int32_t v) = 0;
    virtual const std::vector<uint32_t>& AllPlayerId() const = 0;
    virtual void SetAllPlayerId(std::vector<uint32_t> v) = 0;
    virtual const std::vector<TeaMemberInfo>& TeamMemberInfoList1() const = 0;
    virtual void SetTeamMemberInfoList1(std::vector<TeaMemberInfo> v) = 0;
    virtual const std::vector<TeaMemberInfo>& TeamMemberInfoList2() const = 0;
    virtual void SetTeamMemberInfoList2(std::vector<TeaMemberInfo> v) = 0;

    // Rebuilds the room from the match data; false (an error line, the room unchanged) when
    // the data cannot make a room.
    virtual bool SetData(int32_t playerId, uint32_t roomId, int32_t number,
                         const std::vector<TeaMemberInfo>& list1,
                         const std::vector<TeaMemberInfo>& list2) = 0;
    // The first seat of team 1 with that id, else of team 2; null when none.
    virtual const TeaMemberInfo* GetTeaMemberInfo(int32_t playerId) const = 0;
    // False for a player without a seat.
    virtual bool IsRobot(int32_t playerId) const = 0;
    // Back to no room (at the end of a battle).
    virtual void Reset() = 0;
};

class RoomInformation final : public IRoomInformation {
  public:
    // Seats of one team: the spawn tables and the heroes' line-up hold five.
    static constexpr int32_t kMaxTeamSeats = 5;

    uint32_t RoomId() const override { return roomId_; }
    void SetRoomId(uint32_t v) override {
        roomId_ = v;
        ++written_;
    }
    int32_t MyPlayerId() const override { return myPlayerId_; }
    void SetMyPlayerId(int32_t v) override { myPlayerId_ = v; }
    int32_t MyTeamId() const override { return myTeamId_; }
    void SetMyTeamId(int32_t v) override { myTeamId_ = v; }
    int32_t MyIndex() const override { return myIndex_; }
    void SetMyIndex(int32_t v) override { myIndex_ = v; }
    const std::vector<uint32_t>& AllPlayerId() const override { return allPlayerId_; }
    void SetAllPlayerId(std::vector<uint32_t> v) override {
        allPlayerId_ = std::move(v);
        ++written_;
    }
    const std::vector<TeaMemberInfo>& TeamMemberInfoList1() const override { return team1_; }
    void SetTeamMemberInfoList1(std::vector<TeaMemberInfo> v) override {
        team1_ = std::move(v);
        ++written_;
    }
    const std::vector<TeaMemberInfo>& TeamMemberInfoList2() const override { return team2_; }
    void SetTeamMemberInfoList2(std::vector<TeaMemberInfo> v) override {
        team2_ = std::move(v);
        ++written_;
    }

    // Each team gets max(its list's length, number) seats: its members, then robots. Robot ids
    // are drawn clear of every member of both lists and of the robots before them, so they
    // depend only on this room's data. Refused: a team size outside 0..5, a list longer than
    // the team, and two members with one id.
    bool SetData(int32_t playerId, uint32_t roomId, int32_t number, const std::vector<TeaMemberInfo>& list1,
                 const std::vector<TeaMemberInfo>& list2) override;
    const TeaMemberInfo* GetTeaMemberInfo(int32_t playerId) const override;
    bool IsRobot(int32_t playerId) const override;
    void Reset() override;

    // The seats and the room id (not who the local player is, nor the names shown); kept while
    // no write came (a battle's room is set before it starts).
    void Hash(StateHasher& h) const;

  private:
    void FillTeam(std::vector<TeaMemberInfo>& team, const std::vector<TeaMemberInfo>& members, int32_t number,
                  int32_t teamId, std::vector<int32_t>& taken);
    int32_t NewRobotId(const std::vector<int32_t>& taken);
    void HashValues(StateHasher& h) const;
    std::string NewRobotName();

    uint32_t roomId_ = 0;
    int32_t myPlayerId_ = 0;
    int32_t myTeamId_ = 0;
    int32_t myIndex_ = 0;
    std::vector<uint32_t> allPlayerId_;
    std::vector<TeaMemberInfo> team1_;
    std::vector<TeaMemberInfo> team2_;
    // The room's generator for robot ids and names; made by SetData.
    std::optional<BattleRandom> rand_;
    // Moves with every write to what Hash reads (the id, the seat order, the teams).
    uint64_t written_ = 0;
    KeptRun<uint64_t> kept_;
};

}  // namespace naval
