/*
 * Seats two teams from the given member lists, fills the free seats with robots, and answers
 * lookups by player id. SetData checks its whole input first, then seeds a generator with the room
 * id and has FillTeam seat team 1 before team 2. Both calls share that generator, the list of
 * taken ids and allPlayerId_, so their order decides the robots and the seat numbers.
 */
#include "battle/common/RoomInformation.h"

#include <algorithm>

#include "battle/common/StateHasher.h"
#include "foundation/tables/RoleNameTableItem.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

std::string JoinIds(const std::vector<TeaMemberInfo>& list) {
    std::string out;
    for (const TeaMemberInfo& m : list) out += (out.empty() ? "" : ",") + std::to_string(m.PlayerId);
    return out;
}

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

bool RoomInformation::SetData(int32_t playerId, uint32_t roomId, int32_t number,
                              const std::vector<TeaMemberInfo>& list1,
                              const std::vector<TeaMemberInfo>& list2) {
    Debug::Log("set roomId:" + std::to_string(roomId) + ",list1:" + JoinIds(list1) +
               ",list2:" + JoinIds(list2));
    // Everything is checked before anything is written: a refused room leaves the last one whole.
    const std::string what = "room " + std::to_string(roomId) + ": ";
    if (number < 0 || number > kMaxTeamSeats) {
        Debug::LogError(what + "a team of " + std::to_string(number) + " seats is refused (0 to " +
                        std::to_string(kMaxTeamSeats) + ")");
        return false;
    }
    for (const auto* list : {&list1, &list2}) {
        // number is known not to be negative by now, so the cast cannot turn it into a huge limit.
        if (list->size() > static_cast<size_t>(number)) {
            Debug::LogError(what + "team " + std::to_string(list == &list1 ? 1 : 2) + " lists " +
                            std::to_string(list->size()) + " members for " + std::to_string(number) +
                            " seats; refused");
            return false;
        }
    }
    // Every real member: the robots are drawn clear of all of them, and one id seats once.
    std::vector<int32_t> members;
    for (const auto* list : {&list1, &list2}) {
        for (const TeaMemberInfo& m : *list) {
            if (Contains(members, m.PlayerId)) {
                Debug::LogError(what + "player " + std::to_string(m.PlayerId) + " has two seats; refused");
                return false;
            }
            members.push_back(m.PlayerId);
        }
    }

    ++written_;
    roomId_ = roomId;
    myPlayerId_ = playerId;
    allPlayerId_.clear();
    // Separate from the battle session's generator, though both are seeded with the room id: robot
    // draws do not move the battle's sequence.
    rand_.emplace(static_cast<int32_t>(roomId));
    FillTeam(team1_, list1, number, 0, members);
    FillTeam(team2_, list2, number, 1, members);
    return true;
}

// Example with number 3, two members in the first list and one in the second: team 1 gets indices
// 0 and 1 and a robot at 2, team 2 gets 3 and robots at 4 and 5.
void RoomInformation::FillTeam(std::vector<TeaMemberInfo>& team, const std::vector<TeaMemberInfo>& members,
                               int32_t number, int32_t teamId, std::vector<int32_t>& taken) {
    team.clear();
    const size_t seats = std::max(members.size(), static_cast<size_t>(number));
    for (size_t k = 0; k < seats; ++k) {
        TeaMemberInfo seat;
        if (k < members.size()) {
            const TeaMemberInfo& m = members[k];
            seat.PlayerId = m.PlayerId;
            seat.PlayerName = m.PlayerName;
            seat.IsReady = m.IsReady;
            seat.Level = m.Level;
            seat.FightPower = m.FightPower;
            seat.ShipId = m.ShipId;
            seat.Attribute = m.Attribute;
            seat.Robot = false;
        } else {
            // Id first, then the name: the order of the draws is part of the room.
            seat.PlayerId = NewRobotId(taken);
            taken.push_back(seat.PlayerId);
            seat.PlayerName = NewRobotName();
            seat.IsReady = true;
            seat.Attribute = {"", ""};
            seat.Robot = true;
        }
        // The index is the list's size before the push, so allPlayerId_[Index] is this seat's own
        // id.
        seat.Index = static_cast<int32_t>(allPlayerId_.size());
        seat.TeamId = teamId;
        allPlayerId_.push_back(static_cast<uint32_t>(seat.PlayerId));
        if (seat.PlayerId == myPlayerId_) {
            myTeamId_ = seat.TeamId;
            myIndex_ = seat.Index;
        }
        team.push_back(std::move(seat));
    }
}

int32_t RoomInformation::NewRobotId(const std::vector<int32_t>& taken) {
    int32_t id = 0;
    do {
        // The highest result is 2147483646, so robot ids are never negative. A repeat costs one
        // more draw, which comes out alike wherever the room id and the member lists are the same.
        id = rand_->Next(0, 2147483647);
    } while (Contains(taken, id));
    return id;
}

std::string RoomInformation::NewRobotName() {
    // A request with n of 0 or 1 gives index 0 without a draw, as Next does for narrow ranges.
    return RoleNameTableManager::Instance().CreateName(
        [this](size_t n) { return static_cast<size_t>(rand_->Next(0, static_cast<int32_t>(n))); });
}

// The pointer leads into a team's vector, so the next accepted SetData or a Reset makes it
// invalid. Robots are found like members; an unknown id gives null.
const TeaMemberInfo* RoomInformation::GetTeaMemberInfo(int32_t playerId) const {
    for (const auto* team : {&team1_, &team2_})
        for (const TeaMemberInfo& m : *team)
            if (m.PlayerId == playerId) return &m;
    return nullptr;
}

bool RoomInformation::IsRobot(int32_t playerId) const {
    const TeaMemberInfo* seat = GetTeaMemberInfo(playerId);
    return seat != nullptr && seat->Robot;
}

void RoomInformation::Reset() {
    *this = RoomInformation();
}

void RoomInformation::Hash(StateHasher& h) const {
    h.AddKeptRun(kept_, written_, [this](StateHasher& r) { HashValues(r); });
}

// Each size goes in before its elements, so moving an entry from one list to the next changes what
// is hashed. The local player's id and seat are left out, as they differ between clients; names,
// levels and fight power are not covered either.
void RoomInformation::HashValues(StateHasher& h) const {
    h.Label("RoomId");
    h.Add(roomId_);
    h.Label("AllPlayerId");
    h.Add(static_cast<uint64_t>(allPlayerId_.size()));
    for (const uint32_t id : allPlayerId_) h.Add(id);
    for (const auto* team : {&team1_, &team2_}) {
        h.Label(team == &team1_ ? "TeamMemberInfoList1" : "TeamMemberInfoList2");
        h.Add(static_cast<uint64_t>(team->size()));
        for (const TeaMemberInfo& m : *team) {
            h.Add(m.PlayerId);
            h.Add(m.Index);
            h.Add(m.TeamId);
            h.Add(m.ShipId);
            h.Add(m.Robot);
            h.Add(static_cast<uint64_t>(m.Attribute.size()));
            for (const std::string& a : m.Attribute) h.Add(std::string_view(a));
        }
    }
}

}  // namespace naval
